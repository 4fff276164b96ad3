#!/usr/bin/python3
"""An assistive technology of the tests' own: reads one program's tree over AT-SPI, as a screen
reader does, and prints it as JSON; or carries out a node's first action, as a screen reader's
user does. Runs under Debian's Python, whose pyatspi (python3-pyatspi) speaks to the registry.

  atspi_reader.py PID                     the tree of the program with that process id
  atspi_reader.py PID --do ROLE NAME      the first action of the first node of that role and name
"""

import json
import sys
import time

import pyatspi


def states(acc):
    s = acc.getState()
    return sorted(pyatspi.stateToString(v) for v in s.getStates())


def node(acc, depth=0):
    out = {"role": acc.getRoleName(), "name": acc.name or "", "description": acc.description or "",
           "states": states(acc), "children": []}
    try:
        action = acc.queryAction()
        out["actions"] = [action.getName(i) for i in range(action.nActions)]
        out["keys"] = [action.getKeyBinding(i) for i in range(action.nActions)]
    except NotImplementedError:
        out["actions"] = []
    if out["role"] == "text":
        text = acc.queryText()
        out["text"] = text.getText(0, -1)
        out["caret"] = text.caretOffset
    if depth < 20:
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                out["children"].append(node(child, depth + 1))
    return out


def program(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(acc, role, name):
    if acc.getRoleName() == role and (acc.name or "") == name:
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    pid = int(sys.argv[1])
    app = None
    end = time.monotonic() + 20
    # The program registers with the registry once it runs; its windows follow.
    while time.monotonic() < end:
        app = program(pid)
        if app is not None and app.childCount > 0:
            break
        time.sleep(0.1)
    if app is None:
        print(json.dumps({"error": f"no program with process id {pid} on the accessibility bus"}))
        return 1
    if len(sys.argv) == 5 and sys.argv[2] == "--do":
        target = find(app, sys.argv[3], sys.argv[4])
        if target is None:
            print(json.dumps({"error": f"no {sys.argv[3]} named {sys.argv[4]!r}"}))
            return 1
        print(json.dumps({"done": bool(target.queryAction().doAction(0))}))
        return 0
    print(json.dumps(node(app)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
