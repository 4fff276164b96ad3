#include "platform/DesktopApps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <map>

namespace {

// One group of a desktop entry or a mimeapps.list: its keys and their raw values. Localised keys
// ("Name[ru]") are kept as written and not read.
using TGroup = std::map<QString, QString>;
using TGroups = std::map<QString, TGroup>;

TGroups ReadKeyFile(const QString& Path) {
    TGroups groups;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) return groups;
    TGroup* current = nullptr;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first of a key that stands twice counts, as readers of these files take it.
        if (current && eq > 0) current->emplace(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return groups;
}

// A string value with its escapes undone: \s \n \t \r and \\ (a list's \; stays for the split).
QString Unescaped(const QString& Value) {
    QString out;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value[i];
        if (c != QLatin1Char('\\') || i + 1 == Value.size()) {
            out += c;
            continue;
        }
        const QChar n = Value[++i];
        switch (n.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += QLatin1Char('\\'); out += n;
        }
    }
    return out;
}

QStringList ListOf(const QString& Value) {
    QStringList items = Value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    items.removeAll(QString());
    return items;
}

QString Value(const TGroup& Group, const QString& Key) {
    const auto it = Group.find(Key);
    return it == Group.end() ? QString() : it->second;
}
QString Value(const TGroup& Group, const char* Key) { return Value(Group, QString::fromLatin1(Key)); }

QStringList DataFolders() { return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation); }

// The desktops named in XDG_CURRENT_DESKTOP, lower case, for their own lists ("gnome-mimeapps.list").
QStringList CurrentDesktops() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The mimeapps.list files, the first the one that decides over the others.
QStringList MimeAppsFiles() {
    QStringList files;
    auto add = [&](const QString& Folder, bool Legacy) {
        for (const QString& desktop : CurrentDesktops())
            files << Folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << Folder + QStringLiteral("/mimeapps.list");
        // The older name, still read by the desktop's own tools.
        if (Legacy) files << Folder + QStringLiteral("/defaults.list");
    };
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        add(folder, false);
    for (const QString& folder : DataFolders())
        add(folder + QStringLiteral("/applications"), true);
    return files;
}

// Every desktop entry by its ID, the one in the first data folder that has it; in the order of
// the data folders, and of their names within each.
class TEntries {
public:
    TEntries() {
        for (const QString& data : DataFolders()) {
            const QString root = data + QStringLiteral("/applications");
            QStringList found;
            QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                found << it.next();
            found.sort();
            for (const QString& path : found) {
                const QString id =
                    QDir(root).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
                if (FById.count(id)) continue;
                FById[id] = path;
                FOrder << id;
            }
        }
    }

    const QStringList& Ids() const { return FOrder; }
    QString FileOf(const QString& Id) const {
        const auto it = FById.find(Id);
        return it == FById.end() ? QString() : it->second;
    }

private:
    std::map<QString, QString> FById;
    QStringList FOrder;
};

// The entry as an installed application, or nothing.
bool ReadApp(const QString& Id, const QString& File, TDesktopApp& App, QStringList* MimeTypes = nullptr) {
    const TGroups groups = ReadKeyFile(File);
    const auto it = groups.find(QStringLiteral("Desktop Entry"));
    if (it == groups.end()) return false;
    const TGroup& entry = it->second;
    if (Value(entry, "Type") != QLatin1String("Application") ||
        Value(entry, "Hidden") == QLatin1String("true"))
        return false;
    const QString tryExec = Unescaped(Value(entry, "TryExec"));
    if (!tryExec.isEmpty() && FindProgram(tryExec).isEmpty()) return false;
    App.Id = Id;
    App.File = File;
    App.Name = Unescaped(Value(entry, "Name"));
    App.Icon = Unescaped(Value(entry, "Icon"));
    App.Exec = Unescaped(Value(entry, "Exec"));
    App.Terminal = Value(entry, "Terminal") == QLatin1String("true");
    const QStringList command = ExecCommand(App, QString());
    App.Program = command.isEmpty() ? QString() : FindProgram(command.first());
    if (App.Program.isEmpty()) return false;
    if (MimeTypes) *MimeTypes = ListOf(Value(entry, "MimeType"));
    return true;
}

} // namespace

QString FindProgram(const QString& Program) {
    if (Program.isEmpty()) return {};
    if (Program.contains(QLatin1Char('/'))) {
        const QFileInfo file(Program);
        return file.isAbsolute() && file.isFile() && file.isExecutable() ? file.absoluteFilePath()
                                                                         : QString();
    }
    return QStandardPaths::findExecutable(Program);
}

std::vector<TDesktopApp> DesktopAppsFor(const QString& MimeType) {
    const TEntries entries;
    QStringList defaults, added;
    QSet<QString> removed;
    for (const QString& path : MimeAppsFiles()) {
        const TGroups groups = ReadKeyFile(path);
        auto listed = [&](const char* Group) {
            const auto g = groups.find(QLatin1String(Group));
            return g == groups.end() ? QStringList() : ListOf(Value(g->second, MimeType));
        };
        defaults << listed("Default Applications");
        // A file's removals hold for the files below it, not for its own additions.
        for (const QString& id : listed("Added Associations"))
            if (!removed.contains(id)) added << id;
        for (const QString& id : listed("Removed Associations"))
            removed.insert(id);
    }

    std::vector<TDesktopApp> apps;
    QSet<QString> taken;
    auto take = [&](const QString& Id, const TDesktopApp& App) {
        taken.insert(Id);
        apps.push_back(App);
    };
    for (const QString& id : defaults + added) {
        TDesktopApp app;
        if (!taken.contains(id) && ReadApp(id, entries.FileOf(id), app)) take(id, app);
    }
    for (const QString& id : entries.Ids()) {
        TDesktopApp app;
        QStringList types;
        if (!taken.contains(id) && !removed.contains(id) && ReadApp(id, entries.FileOf(id), app, &types) &&
            types.contains(MimeType))
            take(id, app);
    }
    return apps;
}

QStringList ExecCommand(const TDesktopApp& App, const QString& File) {
    // Split first, then the field codes filled in, word by word, as the desktop's launchers do.
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    const QString& exec = App.Exec;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                QStringLiteral("\"`$\\").contains(exec[i + 1]))
                word += exec[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            if (c == QLatin1Char('"'))
                quoted = true;
            else
                word += c;
            inWord = true;
        }
    }
    if (quoted) return {};
    if (inWord) words << word;

    QStringList command;
    bool fileGiven = false;
    for (const QString& w : words) {
        // Codes that stand for whole arguments: the files (one here), and the icon as two.
        if (w.size() == 2 && w[0] == QLatin1Char('%') && QStringLiteral("fFuU").contains(w[1])) {
            fileGiven = true;
            if (!File.isEmpty()) command << File;
            continue;
        }
        if (w == QLatin1String("%i")) {
            if (!App.Icon.isEmpty()) command << QStringLiteral("--icon") << App.Icon;
            continue;
        }
        QString out;
        for (qsizetype i = 0; i < w.size(); ++i) {
            if (w[i] != QLatin1Char('%')) {
                out += w[i];
                continue;
            }
            const QChar code = i + 1 < w.size() ? w[++i] : QChar();
            switch (code.unicode()) {
            case '%': out += QLatin1Char('%'); break;
            case 'c': out += App.Name; break;
            case 'k': out += App.File; break;
            case 'f':
            case 'F':
            case 'u':
            case 'U':
                fileGiven = true;
                out += File;
                break;
            default: break; // %d %D %n %N %v %m and unknown codes go
            }
        }
        command << out;
    }
    if (!fileGiven && !File.isEmpty()) command << File;
    return command;
}
