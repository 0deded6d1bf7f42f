// The driver of bench/startup.sh.
//   startupprobe generate CLIPPINGS IMAGES [REMOVALS] [keep=KEEP] [uses=EDITS,REPEATS,PINS,LOCKS] [length=N]
//                [sync=FOLDER] [passphrase=TEXT]
//       writes a history of CLIPPINGS clippings, IMAGES of them images, REMOVALS of them removed
//       and the other uses made since, with texts of N characters (see HistoryGenerator::Options),
//       and the settings a start needs ("Keep items" KEEP, by default room for them all; no
//       first-start window; with FOLDER, the history and snippets synchronised through that local
//       folder, enciphered with TEXT when given), into the data and settings folders of the
//       environment's HOME / XDG folders.
//   startupprobe version HISTORY FOLDER one|first|newer [passphrase=TEXT]
//       stores into FOLDER, as the sync engine stores it (named by its hash, compressed, enciphered
//       with TEXT when given), the history of another computer: for "one" the history file HISTORY
//       with one clipping more, for "first" another history of as many clippings (other texts and
//       ids), for "newer" the same but all newer than HISTORY's newest. Prints the name of the
//       version.
//   startupprobe measure RUNS PROGRAM [ARGUMENTS...]
//       starts PROGRAM RUNS times on $DISPLAY (a wrapper such as perf may start it); for each start: the time from the start until the
//       history hotkey maps the history window, then the time from one hotkey press to the window
//       mapped. Prints "start MS MS ..." and "hotkey MS MS ...".
//   startupprobe memory PAGES PROGRAM [ARGUMENTS...]
//       starts PROGRAM once, opens its window, presses Page Down PAGES times; prints "memory MB MB",
//       the resident size with the window open and after the list was paged through.
//   startupprobe answer LOG UNTIL TERM PROGRAM [ARGUMENTS...]
//       how long the window takes to answer while the history loads, or to exit on SIGTERM, with
//       texts copied meanwhile when ANSWER_COPIES is set, a row clicked when ANSWER_CLICK is set,
//       and the history trimmed once loaded when ANSWER_TRIM is set: see answer() below.
//   startupprobe picture PID UNTIL COPIER [ARGUMENTS...]
//       how long the running program PID waits to answer, and to show its history window on the
//       hotkey, once COPIER has taken the clipboard with a picture: see picture() below.
//
// Times are X server times: the probe reads the server's clock (a property change on a window of
// its own) before it starts the program or presses the hotkey, and the window counts as mapped
// when the window manager adds it to _NET_CLIENT_LIST, whose change carries the server's time.
// The hotkey is pressed once the program holds its grab: until then the press reaches the probe's
// own focused window, which the probe sees.
#include "historygenerator.h"

#include "common/utils.h"
#include "history/historyitemmodel.h"
#include "settings/settingsdialog.h"
#include "sync/sync.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// ---- generate ----

int generate(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setOrganizationName("Morva");
    QApplication::setOrganizationDomain("org.morva");
    QApplication::setApplicationName("Kestovan");
    QApplication app(argc, argv);
    HistoryGenerator::Options options;
    options.clippings = QByteArray(argv[2]).toInt();
    options.images = QByteArray(argv[3]).toInt();
    options.removals = 0;
    int keep = options.clippings + 1;
    QString syncFolder;
    QString passphrase;
    for (int i = 4; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const QByteArray value = argument.mid(argument.indexOf('=') + 1);
        if (argument.startsWith("keep="))
            keep = value.toInt();
        else if (argument.startsWith("length="))
            options.textLength = value.toInt();
        else if (argument.startsWith("sync="))
            syncFolder = QString::fromLocal8Bit(value);
        else if (argument.startsWith("passphrase="))
            passphrase = QString::fromLocal8Bit(value);
        else if (argument.startsWith("uses=")) {
            const QList<QByteArray> uses = value.split(',');
            int *counts[] = {&options.edits, &options.repeats, &options.pins, &options.locks};
            for (qsizetype use = 0; use < uses.size() && use < 4; ++use)
                *counts[use] = uses[use].toInt();
        } else {
            options.removals = argument.toInt();
        }
    }

    SettingsDialog::updateDefaultSettings();
    {
        QSettings settings = Utils::settings();
        settings.setValue("KeepItems", QString::number(keep));
        settings.setValue("IncludeImages", true);
        settings.setValue("ReleaseNotesVersion", MainWindow::Version);
        if (!syncFolder.isEmpty()) {
            settings.setValue("SyncTarget", "LocalFolder");
            settings.setValue("SyncFolder", syncFolder);
        }
        if (!passphrase.isEmpty()) {
            settings.setValue("EncryptData", true);
            settings.setValue("Passphrase", Sync::encipherPassphrase(passphrase));
        }
    }

    // Texts and images spread evenly, from a few dozen applications, as a user's history is.
    const QString path = HistoryItemModel::filePath();
    const int written = HistoryGenerator::write(path, options);
    if (written < 0) {
        std::fprintf(stderr, "startupprobe: the history could not be written\n");
        return 1;
    }
    const int removed = std::clamp(options.removals, 0, options.clippings);
    std::printf("%d clippings, %d images, %d removed in %s\n", written, std::min(options.clippings - removed, options.images),
                removed, qPrintable(path));
    std::printf("settings in %s\n", qPrintable(Utils::settings().fileName()));
    return 0;
}

// ---- version ----

int version(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString history = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    const QByteArray kind(argv[4]);
    QString passphrase;
    for (int i = 5; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("passphrase="))
            passphrase = QString::fromLocal8Bit(QByteArray(argv[i]).mid(11));
    }
    QByteArray json;
    if (kind == "first" || kind == "newer") {
        QTemporaryDir temporary;
        HistoryGenerator::Options options;
        options.clippings = HistoryGenerator::countClippings(history);
        // Seven seconds apart, the oldest a minute after the newest of HISTORY.
        if (kind == "newer")
            options.newest = HistoryGenerator::newestTime(history).addSecs(60 + 7 * qint64(options.clippings));
        options.removals = options.clippings / 100;
        options.edits = 20;
        options.repeats = 3;
        options.pins = 3;
        options.locks = 20;
        options.seed = 31;
        const QString path = temporary.filePath("History.json");
        if (options.clippings < 0 || HistoryGenerator::write(path, options) < 0)
            return 1;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        json = file.readAll();
    } else {
        QFile file(history);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        QJsonArray clippings = document.value("clippings").toArray();
        if (clippings.isEmpty())
            return 1;
        QJsonObject clipping = clippings.first().toObject();
        const QString text = "startupprobe version: the clipping of another computer";
        clipping.insert("id", QUuid::createUuid().toString());
        clipping.insert("text", text);
        clipping.insert("brief", text);
        clipping.insert("html", QString());
        clipping.insert("pinned", false);
        clipping.insert("removed", false);
        clipping.insert("time", Utils::storedTime(QDateTime::currentDateTime()));
        clippings.prepend(clipping);
        document.insert("clippings", clippings);
        json = QJsonDocument(document).toJson(QJsonDocument::Compact);
    }
    const QString name = Sync::addHash(json, "History.json");
    QByteArray payload = qCompress(json, -1);
    if (!passphrase.isEmpty())
        payload = Sync::encipher(payload, passphrase);
    QFile out(folder + "/" + name);
    if (!out.open(QIODevice::WriteOnly) || out.write(payload) != payload.size())
        return 1;
    std::printf("%s\n", qPrintable(name));
    return 0;
}

// ---- measure ----

struct X
{
    Display *display = nullptr;
    Window root = 0;
    Window own = 0;
    Atom clientList = 0;
    Atom clock = 0;
    KeyCode control = 0;
    KeyCode shift = 0;
    KeyCode v = 0;
    KeyCode escape = 0;
};

// The server's current time.
Time serverTime(X &x)
{
    XChangeProperty(x.display, x.own, x.clock, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(x.display, x.own, PropertyChangeMask, &event);
    return event.xproperty.time;
}

bool isProgramWindow(X &x, Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(x.display, window, &hint))
        return false;
    const bool ours = hint.res_name && std::strcmp(hint.res_name, "kestovan") == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return ours;
}

// The program's window the window manager manages, or 0.
Window programWindow(X &x)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(x.display, x.root, x.clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count,
            &remaining, &data) == Success && data && format == 32) {
        const auto *windows = reinterpret_cast<const Window *>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            if (isProgramWindow(x, windows[i]))
                found = windows[i];
        }
    }
    if (data)
        XFree(data);
    return found;
}

// Whether the window manager manages a window of the program.
bool listHolds(X &x)
{
    return programWindow(x) != 0;
}

// Waits until the program's window is (or is no longer) managed; the server time of that change, or 0.
Time waitForList(X &x, pid_t pid, bool present, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(x.display)) {
            XEvent event;
            XNextEvent(x.display, &event);
            if (event.type == PropertyNotify && event.xproperty.window == x.root && event.xproperty.atom == x.clientList
                && listHolds(x) == present)
                return event.xproperty.time;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startupprobe: the program exited\n");
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::fprintf(stderr, "startupprobe: the window was not %s within %d ms\n", present ? "mapped" : "unmapped", timeoutMs);
    return 0;
}

void tap(X &x, std::initializer_list<KeyCode> keys)
{
    for (KeyCode key : keys)
        XTestFakeKeyEvent(x.display, key, True, CurrentTime);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        XTestFakeKeyEvent(x.display, *it, False, CurrentTime);
    XSync(x.display, False);
}

// Presses the hotkey until the program takes it; false when it never did.
bool pressHotkeyOnceTaken(X &x, pid_t pid, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        XSetInputFocus(x.display, x.own, RevertToPointerRoot, CurrentTime);
        tap(x, {x.control, x.shift, x.v});
        bool reachedUs = false;
        XEvent event;
        while (XCheckTypedWindowEvent(x.display, x.own, KeyPress, &event))
            reachedUs = reachedUs || event.xkey.keycode == x.v;
        while (XCheckTypedWindowEvent(x.display, x.own, KeyRelease, &event)) {
        }
        if (!reachedUs)
            return true;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool openDisplay(X &x)
{
    x.display = XOpenDisplay(nullptr);
    if (!x.display) {
        std::fprintf(stderr, "startupprobe: no display\n");
        return false;
    }
    x.root = DefaultRootWindow(x.display);
    x.clientList = XInternAtom(x.display, "_NET_CLIENT_LIST", False);
    x.clock = XInternAtom(x.display, "STARTUPPROBE_CLOCK", False);
    x.control = XKeysymToKeycode(x.display, XK_Control_L);
    x.shift = XKeysymToKeycode(x.display, XK_Shift_L);
    x.v = XKeysymToKeycode(x.display, XK_v);
    x.escape = XKeysymToKeycode(x.display, XK_Escape);
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask | KeyPressMask | KeyReleaseMask;
    x.own = XCreateWindow(x.display, x.root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWEventMask, &attributes);
    XMapWindow(x.display, x.own);
    XSelectInput(x.display, x.root, PropertyChangeMask);
    XSync(x.display, False);
    return true;
}

// Spawned, not forked: a fork copies the probe's own page tables (Qt and the program's core are
// linked in), which took several milliseconds here and counted as the program's start.
pid_t startProgram(char **command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's log would mix with the figures.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "startupprobe: cannot start %s: %s\n", command[0], std::strerror(error));
        return -1;
    }
    return pid;
}

// The resident size of a process, in MB: now, or at its peak (field "VmHWM:").
double residentMegabytes(pid_t pid, const char *field = "VmRSS:")
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE *status = std::fopen(path.c_str(), "r");
    if (!status)
        return -1;
    char line[256];
    double megabytes = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            megabytes = std::atof(line + std::strlen(field)) / 1024.0;
    }
    std::fclose(status);
    return megabytes;
}

int measure(char *argv[])
{
    const int runs = std::max(1, std::atoi(argv[2]));
    char **command = argv + 3;
    X x;
    if (!openDisplay(x))
        return 1;

    std::vector<long> starts;
    std::vector<long> hotkeys;
    for (int run = 0; run < runs; ++run) {
        const Time begin = serverTime(x);
        const pid_t pid = startProgram(command);
        if (pid < 0)
            return 1;
        if (!pressHotkeyOnceTaken(x, pid, 30000)) {
            std::fprintf(stderr, "startupprobe: the program never took the hotkey\n");
            stop(pid);
            return 1;
        }
        const Time shown = waitForList(x, pid, true, 30000);
        if (!shown) {
            stop(pid);
            return 1;
        }
        starts.push_back(long(shown - begin));

        // Idle, then one press of the hotkey on a running program; Escape hides the window again.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        tap(x, {x.escape});
        if (!waitForList(x, pid, false, 10000)) {
            stop(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const Time pressed = serverTime(x);
        tap(x, {x.control, x.shift, x.v});
        const Time again = waitForList(x, pid, true, 10000);
        if (!again) {
            stop(pid);
            return 1;
        }
        hotkeys.push_back(long(again - pressed));
        stop(pid);
    }
    std::printf("start");
    for (long ms : starts)
        std::printf(" %ld", ms);
    std::printf("\nhotkey");
    for (long ms : hotkeys)
        std::printf(" %ld", ms);
    std::printf("\n");
    XCloseDisplay(x.display);
    return 0;
}

// Opens the window with the hotkey, pages through the whole list once (Page Down), lets the
// thumbnails arrive, and prints the program's resident size before and after.
int memory(char *argv[])
{
    const int pages = std::max(1, std::atoi(argv[2]));
    char **command = argv + 3;
    X x;
    if (!openDisplay(x))
        return 1;
    const pid_t pid = startProgram(command);
    if (pid < 0)
        return 1;
    if (!pressHotkeyOnceTaken(x, pid, 30000) || !waitForList(x, pid, true, 30000)) {
        stop(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const double shown = residentMegabytes(pid);
    const KeyCode next = XKeysymToKeycode(x.display, XK_Next);
    for (int page = 0; page < pages; ++page) {
        tap(x, {next});
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    const double scrolled = residentMegabytes(pid);
    stop(pid);
    XCloseDisplay(x.display);
    std::printf("memory %.1f %.1f\n", shown, scrolled);
    return 0;
}

// ---- answer ----

// Holds the clipboard with a text, as an editor does once the user copies in it, and answers the
// program's reads of it.
class ClipboardOwner
{
public:
    explicit ClipboardOwner(X &x)
        : m_x(x)
        , m_clipboard(XInternAtom(x.display, "CLIPBOARD", False))
        , m_targets(XInternAtom(x.display, "TARGETS", False))
        , m_texts{XInternAtom(x.display, "UTF8_STRING", False), XInternAtom(x.display, "text/plain;charset=utf-8", False),
                  XInternAtom(x.display, "text/plain", False), XInternAtom(x.display, "TEXT", False), XA_STRING}
    {
    }

    void copy(const std::string &text)
    {
        m_text = text;
        XSetSelectionOwner(m_x.display, m_clipboard, m_x.own, serverTime(m_x));
        XFlush(m_x.display);
    }

    // Answers a read of the clipboard; false for any other event.
    bool handle(const XEvent &event)
    {
        if (event.type == SelectionClear)
            return true;
        if (event.type != SelectionRequest)
            return false;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // A requestor of the old convention names no property: the target is the property.
        const Atom property = request.property ? request.property : request.target;
        const bool isText = std::find(std::begin(m_texts), std::end(m_texts), request.target) != std::end(m_texts);
        if (request.target == m_targets) {
            std::vector<Atom> targets{m_targets};
            targets.insert(targets.end(), std::begin(m_texts), std::end(m_texts));
            XChangeProperty(m_x.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char *>(targets.data()), int(targets.size()));
            reply.xselection.property = property;
        } else if (isText && request.selection == m_clipboard) {
            XChangeProperty(m_x.display, request.requestor, property, request.target == m_texts[3] ? m_texts[0] : request.target,
                8, PropModeReplace, reinterpret_cast<const unsigned char *>(m_text.data()), int(m_text.size()));
            reply.xselection.property = property;
        }
        XSendEvent(m_x.display, request.requestor, False, NoEventMask, &reply);
        XFlush(m_x.display);
        return true;
    }

private:
    X &m_x;
    Atom m_clipboard;
    Atom m_targets;
    Atom m_texts[5];
    std::string m_text;
};

// The texts to copy and when, in ms after the window is mapped: ANSWER_COPIES="50,350" copies
// "answering.sh copy 1" 50 ms after it and "answering.sh copy 2" 350 ms after it.
class Copies
{
public:
    explicit Copies(X &x)
        : m_owner(x)
    {
        const char *at = std::getenv("ANSWER_COPIES");
        for (const char *next = at; next && *next;) {
            char *end = nullptr;
            m_at.push_back(std::strtol(next, &end, 10));
            next = *end == ',' ? end + 1 : end + std::strlen(end);
        }
    }

    bool done() const { return m_made == m_at.size(); }
    void copyNow(const std::string &text) { m_owner.copy(text); }
    // Makes the copies due msAfterMapped.
    void makeDue(long msAfterMapped)
    {
        while (!done() && msAfterMapped >= m_at[m_made]) {
            ++m_made;
            m_owner.copy("answering.sh copy " + std::to_string(m_made));
        }
    }
    // Answers the program's reads among the events waiting; the others go to other.
    template<typename Other>
    void serve(X &x, Other other)
    {
        while (XPending(x.display)) {
            XEvent event;
            XNextEvent(x.display, &event);
            if (!m_owner.handle(event))
                other(event);
        }
    }

private:
    ClipboardOwner m_owner;
    std::vector<long> m_at;
    size_t m_made = 0;
};

// Follows the program's output in a file for a text, by default the line a finished load writes.
class LoadEnd
{
public:
    // From the end the file has now, with fromEnd: a line written before does not count.
    explicit LoadEnd(const char *path, std::string text = " history items from ", bool fromEnd = false)
        : m_file(std::fopen(path, "r"))
        , m_text(std::move(text))
    {
        if (m_file && fromEnd)
            std::fseek(m_file, 0, SEEK_END);
    }
    ~LoadEnd()
    {
        if (m_file)
            std::fclose(m_file);
    }

    bool seen()
    {
        if (m_seen || !m_file)
            return m_seen;
        char chunk[65536];
        size_t read = 0;
        while ((read = std::fread(chunk, 1, sizeof chunk, m_file)) > 0) {
            m_tail.append(chunk, read);
            if (m_tail.find(m_text) != std::string::npos)
                m_seen = true;
            // A line cut between two reads is found whole in the next.
            if (m_tail.size() > 256)
                m_tail.erase(0, m_tail.size() - 256);
        }
        std::clearerr(m_file);
        return m_seen;
    }

private:
    FILE *m_file;
    std::string m_text;
    std::string m_tail;
    bool m_seen = false;
};


// The trim ANSWER_TRIM="KEEP SETTINGS HISTORY" asks for: a second (ANSWER_TRIM_AFTER ms) after the
// load's end, "Keep items" KEEP is written into the settings file SETTINGS, as the settings dialog
// stores it, and a text is copied, which the program records, trimming the history (the file
// HISTORY) to make room.
// The trim counts as done once the program has written the history file after the copy and,
// when it says so ("Profile: Trimming"), the trimmed rows are gone.
class Trim
{
public:
    explicit Trim(const char *log)
        : m_log(log)
    {
        const char *asked = std::getenv("ANSWER_TRIM");
        char settings[4096] = {};
        char history[4096] = {};
        if (asked && std::sscanf(asked, "%ld %4095s %4095s", &m_keep, settings, history) == 3) {
            m_settings = settings;
            m_history = history;
        }
        if (const char *after = std::getenv("ANSWER_TRIM_AFTER"); after && *after)
            m_after = std::atol(after);
    }

    bool wanted() const { return !m_settings.empty(); }
    bool started() const { return bool(m_copied); }
    const std::string &history() const { return m_history; }
    // ms since the copy, or -1 before it.
    long sinceCopy() const { return m_copied ? msSince(*m_copied) : -1; }
    // Whether a ping sent then counts for the trim, and when that was after the copy.
    bool during(std::chrono::steady_clock::time_point sent) const { return m_copied && sent >= *m_copied; }
    long afterCopy(std::chrono::steady_clock::time_point sent) const
    {
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(sent - *m_copied).count());
    }

    // A second after the load ended at loadEnd: the setting written, then the copy. False when the
    // settings file could not be written.
    bool startDue(Copies &copies, std::chrono::steady_clock::time_point loadEnd)
    {
        if (!wanted() || m_copied || msSince(loadEnd) < m_after)
            return true;
        if (!writeKeepItems())
            return false;
        m_written.emplace(m_log, "Wrote history items to ", true);
        m_trimmed.emplace(m_log, "Profile: Trimming", true);
        copies.copyNow("answering.sh trim");
        m_copied = std::chrono::steady_clock::now();
        return true;
    }

    // Looks for the write and the trim's end; true once the trim is done and a second has passed,
    // or the write was seen 3 s ago without a word of the trim's end.
    bool over()
    {
        if (!m_copied)
            return false;
        if (m_writtenAt < 0 && m_written->seen())
            m_writtenAt = msSince(*m_copied);
        if (m_trimmedAt < 0 && m_trimmed->seen())
            m_trimmedAt = msSince(*m_copied);
        if (m_writtenAt < 0)
            return false;
        return m_trimmedAt >= 0 ? msSince(*m_copied) > std::max(m_writtenAt, m_trimmedAt) + 1000
                                : msSince(*m_copied) > m_writtenAt + 3000;
    }
    long writtenAt() const { return m_writtenAt; }
    long trimmedAt() const { return m_trimmedAt; }

private:
    static long msSince(std::chrono::steady_clock::time_point since)
    {
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
    }

    // Replaces the KeepItems line, through a file renamed over the settings file.
    bool writeKeepItems()
    {
        FILE *in = std::fopen(m_settings.c_str(), "r");
        if (!in)
            return false;
        std::string text;
        char line[65536];
        bool replaced = false;
        while (std::fgets(line, sizeof line, in)) {
            if (std::strncmp(line, "KeepItems=", 10) == 0) {
                text += "KeepItems=" + std::to_string(m_keep) + "\n";
                replaced = true;
            } else {
                text += line;
            }
        }
        std::fclose(in);
        const std::string temporary = m_settings + ".trim";
        FILE *out = std::fopen(temporary.c_str(), "w");
        if (!replaced || !out || std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
            if (out)
                std::fclose(out);
            return false;
        }
        return std::fclose(out) == 0 && std::rename(temporary.c_str(), m_settings.c_str()) == 0;
    }

    const char *m_log;
    long m_keep = 0;
    long m_after = 1000;
    std::string m_settings;
    std::string m_history;
    std::optional<std::chrono::steady_clock::time_point> m_copied;
    std::optional<LoadEnd> m_written;
    std::optional<LoadEnd> m_trimmed;
    long m_writtenAt = -1;
    long m_trimmedAt = -1;
};

using Clock = std::chrono::steady_clock;

// A click on the third row of the history window ANSWER_CLICK ms after it is mapped, as a user
// picking a clipping does: the program pastes it and moves it to the top.
class Click
{
public:
    Click()
    {
        const char *at = std::getenv("ANSWER_CLICK");
        if (at && *at)
            m_at = std::atol(at);
    }

    bool done() const { return m_at < 0 || m_done; }
    void makeDue(X &x, Window window, long msAfterMapped)
    {
        if (done() || msAfterMapped < m_at)
            return;
        m_done = true;
        int left = 0;
        int top = 0;
        Window child = 0;
        XTranslateCoordinates(x.display, window, x.root, 0, 0, &left, &top, &child);
        // Below the title and the tabs, rows are 42 pixels high.
        XTestFakeMotionEvent(x.display, -1, left + 200, top + 164, CurrentTime);
        XTestFakeButtonEvent(x.display, 1, True, CurrentTime);
        XTestFakeButtonEvent(x.display, 1, False, CurrentTime);
        XFlush(x.display);
    }

private:
    long m_at = -1;
    bool m_done = false;
};

// _NET_WM_PING, as a window manager sends it; the answer comes to the root window with the serial.
void sendPing(X &x, Window window, long serial)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x.display, "_NET_WM_PING", False));
    event.xclient.data.l[1] = serial;
    event.xclient.data.l[2] = long(window);
    XSendEvent(x.display, window, False, NoEventMask, &event);
}

long msSince(Clock::time_point since, Clock::time_point now = Clock::now())
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count());
}

// Starts PROGRAM with its output into LOG, shows its window with the hotkey and, from the moment it
// is mapped, sends it _NET_WM_PING every 10 ms as a window manager does, until a second after the
// load's line in LOG (and after the text ANSWER_AFTER_LOAD, when set, such as the line of the sync
// pass that follows the load) or UNTIL ms after the mapping. Prints "answer LONGEST AT PINGS LOAD
// PEAK AFTER": the longest wait for an answer in ms, when that ping was sent (ms after the mapping),
// the number of pings, the time from the start to the load's end (-1 when not seen), the peak
// resident size in MB, and the time from the start to ANSWER_AFTER_LOAD's text (-1: not seen). With TERM > 0 the program is sent SIGTERM TERM ms after its start instead,
// and "term MS" gives the time it took to exit (-1: not within 30 s). Either way the probe copies
// the texts ANSWER_COPIES asks for (see Copies), and the pings go on until they are all made; the
// click ANSWER_CLICK asks for is made in the same way (see Click). With ANSWER_TRIM (see Trim) the
// pings go on until the trim is done, and "trim WRITTEN TRIMMED LONGEST AT" follows: the ms from
// the copy to the history file written and to the trim's end (-1: not seen), the longest wait for
// an answer of the pings sent from the copy on, and when it was sent (ms after the copy); TERM is
// then counted from the copy, and "term MS CLIPPINGS" adds the clippings the file holds afterwards.
int answer(char *argv[])
{
    const char *log = argv[2];
    const long until = std::atol(argv[3]);
    const long term = std::atol(argv[4]);
    char **command = argv + 5;
    X x;
    if (!openDisplay(x))
        return 1;
    const Atom ping = XInternAtom(x.display, "_NET_WM_PING", False);
    // Answers go to the root window for the window manager; Qt sends its answers to those who
    // listen there for structure changes (GTK to those who listen for changes of its children).
    XSelectInput(x.display, x.root, PropertyChangeMask | StructureNotifyMask | SubstructureNotifyMask);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const Clock::time_point start = Clock::now();
    if (const int error = posix_spawnp(&pid, command[0], &actions, nullptr, command, environ)) {
        std::fprintf(stderr, "startupprobe: cannot start %s: %s\n", command[0], std::strerror(error));
        return 1;
    }
    posix_spawn_file_actions_destroy(&actions);
    LoadEnd loadEnd(log);
    const char *afterLoad = std::getenv("ANSWER_AFTER_LOAD");
    std::optional<LoadEnd> afterEnd;
    if (afterLoad && *afterLoad)
        afterEnd.emplace(log, afterLoad);
    Copies copies(x);
    Trim trim(log);
    std::optional<Clock::time_point> mapped;
    const auto ignore = [](const XEvent &) {};
    const auto exitedWithin = [&](long ms) {
        const Clock::time_point from = Clock::now();
        while (msSince(from) < ms) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return msSince(from);
            // A copy read at the last moment is still answered.
            copies.serve(x, ignore);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1L;
    };
    const auto terminate = [&] {
        while (msSince(start) < term) {
            if (mapped)
                copies.makeDue(msSince(*mapped));
            copies.serve(x, ignore);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        kill(pid, SIGTERM);
        const long took = exitedWithin(30000);
        if (took < 0)
            stop(pid);
        std::printf("term %ld\n", took);
        return 0;
    };
    // SIGTERM term ms after the trim's copy: the time to exit, and what the history file holds then.
    const auto terminateTrim = [&] {
        kill(pid, SIGTERM);
        const long took = exitedWithin(30000);
        if (took < 0)
            stop(pid);
        std::printf("term %ld %d\n", took, HistoryGenerator::countClippings(QString::fromLocal8Bit(trim.history().c_str())));
        return 0;
    };
    if (!pressHotkeyOnceTaken(x, pid, 30000)) {
        if (term > 0 && msSince(start) >= term)
            return terminate();
        std::fprintf(stderr, "startupprobe: the program never took the hotkey\n");
        stop(pid);
        return 1;
    }
    if (!waitForList(x, pid, true, 30000)) {
        stop(pid);
        return 1;
    }
    mapped = Clock::now();
    if (term > 0 && !trim.wanted())
        return terminate();
    const Window window = programWindow(x);
    Click click;
    std::vector<Clock::time_point> sent;
    long longest = 0;
    long longestAt = -1;
    long loaded = -1;
    long after = -1;
    size_t answered = 0;
    long trimLongest = 0;
    long trimLongestAt = -1;
    std::optional<Clock::time_point> loadedAt;
    Clock::time_point next = *mapped;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= next) {
            sendPing(x, window, long(sent.size() + 1));
            XFlush(x.display);
            sent.push_back(now);
            next += std::chrono::milliseconds(10);
        }
        copies.makeDue(msSince(*mapped));
        click.makeDue(x, window, msSince(*mapped));
        copies.serve(x, [&](const XEvent &event) {
            if (event.type != ClientMessage || event.xclient.window != x.root || Atom(event.xclient.data.l[0]) != ping)
                return;
            const size_t serial = size_t(event.xclient.data.l[1]);
            if (serial < 1 || serial > sent.size())
                return;
            const long waited = msSince(sent[serial - 1]);
            if (waited > longest) {
                longest = waited;
                longestAt = msSince(*mapped, sent[serial - 1]);
            }
            if (trim.during(sent[serial - 1]) && waited > trimLongest) {
                trimLongest = waited;
                trimLongestAt = trim.afterCopy(sent[serial - 1]);
            }
            answered = std::max(answered, serial);
        });
        if (loaded < 0 && loadEnd.seen()) {
            loaded = msSince(start);
            loadedAt = Clock::now();
        }
        if (after < 0 && (!afterEnd || afterEnd->seen()))
            after = msSince(start);
        if (loadedAt && !trim.startDue(copies, *loadedAt)) {
            std::fprintf(stderr, "startupprobe: the settings file could not be written\n");
            stop(pid);
            return 1;
        }
        if (term > 0 && trim.started() && trim.sinceCopy() >= term)
            return terminateTrim();
        const bool trimmed = !trim.wanted() || trim.over();
        if ((loaded >= 0 && after >= 0 && copies.done() && click.done() && trimmed
             && msSince(start) > std::max(loaded, after) + 1000)
            || msSince(*mapped) > until)
            break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startupprobe: the program exited\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A ping still unanswered has waited at least this long.
    for (size_t serial = answered + 1; serial <= sent.size(); ++serial) {
        if (msSince(sent[serial - 1]) > longest) {
            longest = msSince(sent[serial - 1]);
            longestAt = msSince(*mapped, sent[serial - 1]);
        }
        if (trim.during(sent[serial - 1]) && msSince(sent[serial - 1]) > trimLongest) {
            trimLongest = msSince(sent[serial - 1]);
            trimLongestAt = trim.afterCopy(sent[serial - 1]);
        }
    }
    const double peak = residentMegabytes(pid, "VmHWM:");
    if (term > 0 && trim.started())
        return terminateTrim();
    stop(pid);
    XCloseDisplay(x.display);
    std::printf("answer %ld %ld %zu %ld %.1f %ld\n", longest, longestAt, sent.size(), loaded, peak, after);
    if (trim.wanted())
        std::printf("trim %ld %ld %ld %ld\n", trim.writtenAt(), trim.trimmedAt(), trimLongest, trimLongestAt);
    return 0;
}

// ---- picture ----

bool isHistoryWindow(X &x, Window window)
{
    // The history window is a utility window; the clipboard monitor and the dialogs are not.
    const Atom windowType = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", False);
    const Atom utility = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_UTILITY", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(x.display, window, windowType, 0, 16, False, XA_ATOM, &type, &format, &count, &remaining,
            &data) == Success && data && format == 32) {
        const auto *types = reinterpret_cast<const Atom *>(data);
        found = std::find(types, types + count, utility) != types + count;
    }
    if (data)
        XFree(data);
    return found;
}

// The program's windows the window manager manages: the history window, or the others.
std::vector<Window> programWindows(X &x, bool history)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    std::vector<Window> found;
    if (XGetWindowProperty(x.display, x.root, x.clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count,
            &remaining, &data) == Success && data && format == 32) {
        const auto *windows = reinterpret_cast<const Window *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            if (isProgramWindow(x, windows[i]) && isHistoryWindow(x, windows[i]) == history)
                found.push_back(windows[i]);
        }
    }
    if (data)
        XFree(data);
    return found;
}

// Processor time a process has used, in ms.
long cpuMs(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE *stat = std::fopen(path.c_str(), "r");
    if (!stat)
        return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, stat) != nullptr;
    std::fclose(stat);
    // The fields after the command, which may hold spaces: state is the third, utime the 14th.
    const char *after = read ? std::strrchr(line, ')') : nullptr;
    unsigned long user = 0;
    unsigned long system = 0;
    if (!after || std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
        return -1;
    return long((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

// With the program PID running and its history window hidden, starts COPIER, which takes the
// clipboard with a picture; from then on pings every window of the program that is shown (the
// clipboard monitor, when open) every 10 ms as a window manager does, and the history window too
// once the hotkey, pressed PICTURE_HOTKEY_AFTER ms after the copy (default 200), has shown it.
// The pings go on until the copier, which encodes each format asked for, has been idle for a
// second and the program answers again, at least 3 s after the copy and 1 s after the window
// appeared, or until UNTIL ms after the copy. Prints "picture LONGEST AT HOTKEY CPU": the longest
// wait for an answer in ms and when that ping was sent (ms after the copy), the time from the
// hotkey press to the history window mapped (X server times; -1 when it was not), and the
// program's processor time meanwhile in ms.
int picture(char *argv[])
{
    const pid_t program = pid_t(std::atol(argv[2]));
    const long until = std::atol(argv[3]);
    char **copier = argv + 4;
    const char *after = std::getenv("PICTURE_HOTKEY_AFTER");
    const long hotkeyAfter = after && *after ? std::atol(after) : 200;
    X x;
    if (!openDisplay(x))
        return 1;
    const Atom ping = XInternAtom(x.display, "_NET_WM_PING", False);
    const Atom clipboard = XInternAtom(x.display, "CLIPBOARD", False);
    XSelectInput(x.display, x.root, PropertyChangeMask | StructureNotifyMask | SubstructureNotifyMask);
    if (!programWindows(x, true).empty()) {
        std::fprintf(stderr, "startupprobe: the history window is shown already\n");
        return 1;
    }
    std::vector<Window> pinged = programWindows(x, false);

    const Window owner = XGetSelectionOwner(x.display, clipboard);
    const pid_t copying = startProgram(copier);
    if (copying < 0)
        return 1;
    std::optional<Clock::time_point> copied;
    long cpuAtCopy = 0;
    bool pressed = false;
    Time pressedAt = 0;
    long hotkey = -1;
    Clock::time_point shown;
    long copierCpu = -1;
    Clock::time_point copierBusy = Clock::now();
    std::vector<Clock::time_point> sent;
    std::vector<bool> answered;
    size_t firstUnanswered = 0;
    long longest = 0;
    long longestAt = -1;
    Clock::time_point next = Clock::now();
    const Clock::time_point start = Clock::now();
    const auto finish = [&](int code) {
        stop(copying);
        XCloseDisplay(x.display);
        return code;
    };
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (!copied) {
            const Window current = XGetSelectionOwner(x.display, clipboard);
            if (current && current != owner) {
                copied = now;
                cpuAtCopy = cpuMs(program);
                next = now;
            } else if (msSince(start) > 30000) {
                std::fprintf(stderr, "startupprobe: the copier never took the clipboard\n");
                return finish(1);
            }
        }
        if (copied && !pressed && msSince(*copied, now) >= hotkeyAfter) {
            pressedAt = serverTime(x);
            tap(x, {x.control, x.shift, x.v});
            pressed = true;
        }
        if (copied && now >= next) {
            for (const Window window : pinged) {
                sendPing(x, window, long(sent.size() + 1));
                sent.push_back(now);
                answered.push_back(false);
            }
            XFlush(x.display);
            next += std::chrono::milliseconds(10);
        }
        while (XPending(x.display)) {
            XEvent event;
            XNextEvent(x.display, &event);
            if (event.type == PropertyNotify && event.xproperty.window == x.root && event.xproperty.atom == x.clientList
                && pressed && hotkey < 0) {
                const std::vector<Window> history = programWindows(x, true);
                if (!history.empty()) {
                    hotkey = long(event.xproperty.time - pressedAt);
                    shown = Clock::now();
                    pinged.push_back(history.front());
                }
            }
            if (event.type != ClientMessage || event.xclient.window != x.root || Atom(event.xclient.data.l[0]) != ping)
                continue;
            const size_t serial = size_t(event.xclient.data.l[1]);
            if (serial < 1 || serial > sent.size() || answered[serial - 1])
                continue;
            answered[serial - 1] = true;
            const long waited = msSince(sent[serial - 1]);
            if (waited > longest) {
                longest = waited;
                longestAt = msSince(*copied, sent[serial - 1]);
            }
        }
        while (firstUnanswered < sent.size() && answered[firstUnanswered])
            ++firstUnanswered;
        const long copierNow = cpuMs(copying);
        if (copierNow != copierCpu) {
            copierCpu = copierNow;
            copierBusy = Clock::now();
        }
        const bool answering = firstUnanswered == sent.size() || msSince(sent[firstUnanswered]) < 100;
        if (copied && hotkey >= 0 && answering && msSince(*copied) > 3000 && msSince(shown) > 1000
            && msSince(copierBusy) > 1000)
            break;
        if (copied && msSince(*copied) > until)
            break;
        if (kill(program, 0) != 0) {
            std::fprintf(stderr, "startupprobe: the program exited\n");
            return finish(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A ping still unanswered has waited at least this long.
    for (size_t serial = firstUnanswered; serial < sent.size(); ++serial) {
        if (!answered[serial] && msSince(sent[serial]) > longest) {
            longest = msSince(sent[serial]);
            longestAt = msSince(*copied, sent[serial]);
        }
    }
    const long used = cpuMs(program) - cpuAtCopy;
    std::printf("picture %ld %ld %ld %ld\n", longest, longestAt, hotkey, used);
    return finish(0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 4 && std::strcmp(argv[1], "generate") == 0)
        return generate(argc, argv);
    if (argc >= 5 && std::strcmp(argv[1], "version") == 0)
        return version(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "measure") == 0)
        return measure(argv);
    if (argc >= 4 && std::strcmp(argv[1], "memory") == 0)
        return memory(argv);
    if (argc >= 6 && std::strcmp(argv[1], "answer") == 0)
        return answer(argv);
    if (argc >= 5 && std::strcmp(argv[1], "picture") == 0)
        return picture(argv);
    std::fprintf(stderr, "usage: startupprobe generate CLIPPINGS IMAGES [REMOVALS] [keep=KEEP] [uses=E,R,P,L] [length=N]"
                         " | version HISTORY FOLDER one|first|newer [passphrase=TEXT] | measure RUNS PROGRAM [ARGUMENTS...]"
                         " | memory PAGES PROGRAM [ARGUMENTS...] | answer LOG UNTIL TERM PROGRAM [ARGUMENTS...]"
                         " | picture PID UNTIL COPIER [ARGUMENTS...]\n");
    return 2;
}
