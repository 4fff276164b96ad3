"""File > Print (Ctrl+P) and Print Preview in the real window: Qt's print dialog printing to a PDF
file, the PDF read back (pdftotext): the pages headed by the file's name and their number, the
text in order, the selection alone when the dialog's Selection is chosen; the preview showing the
pages."""

import subprocess

from e2e import wait_until
from steps import file_with, start_on_files

LINES = b"".join(b"line %d of the notes\r\n" % n for n in range(1, 151))


def pdf_text(path):
    """The PDF's text once it is written whole, its pages split at their form feeds."""
    def done():
        if not path.exists():
            return None
        r = subprocess.run(["pdftotext", "-layout", str(path), "-"], capture_output=True, text=True)
        return r.stdout if r.returncode == 0 and r.stdout.strip() else None
    return wait_until(done, 15, f"{path.name} to be printed").split("\f")


def print_to(app, path):
    """The print dialog, now open: the PDF's name typed into its Output file field, then Print."""
    d = app.d
    dialog = app.wait_dialog("Print")
    d.key("alt+f", "ctrl+a")
    d.type(str(path))
    d.key("Return")
    app.wait_gone(dialog)


def test_ctrl_p_prints_every_page_headed_by_the_name_and_the_number(d):
    doc = file_with(d.tmp / "notes.txt", LINES)
    app = start_on_files(d, doc)
    app.main.activate()
    d.key("ctrl+p")
    pdf = d.tmp / "notes.pdf"
    print_to(app, pdf)
    pages = [p for p in pdf_text(pdf) if p.strip()]
    assert len(pages) >= 2, pages
    for n, page in enumerate(pages, 1):
        head = page.strip().splitlines()[0].split()
        assert head[0] == "notes.txt" and head[-2:] == ["Page", str(n)], f"page {n} is headed {head}"
    text = "".join(pages)
    positions = [text.find(f"line {n} of the notes\n") for n in range(1, 151)]
    assert all(p >= 0 for p in positions) and positions == sorted(positions), "a line is missing or out of order"
    # Printing changed nothing of the document: it closes without a question.
    d.key("ctrl+w")
    app.wait_title("Scribora")


def test_the_selection_alone_is_printed_when_the_dialog_is_told_so(d):
    d.accessibility()
    doc = file_with(d.tmp / "notes.txt", LINES)
    app = start_on_files(d, doc)
    app.main.activate()
    # From the start of line 3 to the start of line 5: lines 3 and 4.
    d.key("Down", "Down", "shift+Down", "shift+Down")
    d.key("ctrl+p")
    app.wait_dialog("Print")
    d.key("alt+o")
    wait_until(lambda: app.accessible("--do", "radio button", "Selection").get("done"), 10,
               "the print dialog's Selection to be chosen")
    pdf = d.tmp / "selection.pdf"
    print_to(app, pdf)
    text = "".join(pdf_text(pdf))
    assert "line 3 of the notes" in text and "line 4 of the notes" in text, text
    assert "line 2 of" not in text and "line 5 of" not in text, text
    assert "notes.txt" in text and "Page 1" in text, text


def test_print_preview_shows_the_pages(d):
    doc = file_with(d.tmp / "notes.txt", LINES)
    app = start_on_files(d, doc)
    app.main.key("alt+f")
    app.wait_popup()
    d.key("w")
    preview = app.wait_dialog("Print Preview: notes.txt")
    # The first page is drawn: dark text on the white sheet in the middle of the preview.
    _, _, w, h = preview.geometry()
    wait_until(lambda: preview.grab(w // 3, h // 4, w // 3, h // 4).dark_runs("y", 1, limit=160), 10,
               "the preview's page to show text")
    preview.key("Escape")
    app.wait_gone(preview)
    app.wait_active()
