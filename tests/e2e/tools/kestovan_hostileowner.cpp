// A clipboard owner that answers with malformed replies, as a hostile local client could, or late
// or slowly, as a busy application does:
//   kestovan_hostileowner MODE [FORMATS]
// Takes CLIPBOARD, prints "owning", offers TARGETS and UTF8_STRING, prints "request TARGET" for
// every request, and answers every request for UTF8_STRING with an INCR property of the shape MODE
// names:
//   incr-format-8    one byte where the size should be
//   incr-format-16   one 16-bit item
// A requestor that goes on with the transfer regardless (deletes the property) is sent the text
// "hostile text" in one chunk, then the empty chunk that ends it; "transfer" is printed then.
//   slow-chunks      a well-formed INCR transfer that never ends: a chunk of text 200 ms after the
//                    requestor took the one before.
//   late-MS          answers each request, one at a time, MS milliseconds after it came, UTF8_STRING
//                    with the text "late text".
// FORMATS changes what it offers besides TARGETS, each answered as UTF8_STRING is in late-MS:
//   own-format       also a format of its own, as a file manager's cut of a file:
//                    "x-special/gnome-copied-files" with "cut\nfile:///tmp/plan.ods"
//   own-format-held  the same, but that format is answered only once another client has taken the
//                    clipboard, with what it held before
//   compound-text    only COMPOUND_TEXT, as older X clients do: "caf\xe9 late" (ISO 8859-1)
//   link-and-pixmap  also Mozilla's "text/x-moz-url" (UTF-16 "https://example.org/\nExample") and
//                    PIXMAP (a pixmap's id, of 32-bit items)
//   seven-formats    also six formats of its own, "x-kestovan/part-1" to "x-kestovan/part-6", each
//                    with the text "part N"
// Ends when killed or when it loses the selection ("lost").
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct Transfer
{
    Window requestor = None;
    Atom property = None;
    int chunksSent = 0;
};

const int SlowChunkInterval = 200;

bool writeIncr(Display *display, Window requestor, Atom property, Atom incr, const char *mode)
{
    if (std::strcmp(mode, "incr-format-8") == 0) {
        const unsigned char size = 12;
        XChangeProperty(display, requestor, property, incr, 8, PropModeReplace, &size, 1);
    } else if (std::strcmp(mode, "incr-format-16") == 0) {
        const short size = 12;
        XChangeProperty(display, requestor, property, incr, 16, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&size), 1);
    } else if (std::strcmp(mode, "slow-chunks") == 0) {
        const long size = 1024;
        XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&size), 1);
    } else {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const char *formats = argc == 3 ? argv[2] : "";
    const bool held = std::strcmp(formats, "own-format-held") == 0;
    const bool ownFormat = held || std::strcmp(formats, "own-format") == 0;
    const bool compoundText = std::strcmp(formats, "compound-text") == 0;
    const bool linkAndPixmap = std::strcmp(formats, "link-and-pixmap") == 0;
    const bool sevenFormats = std::strcmp(formats, "seven-formats") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !ownFormat && !compoundText && !linkAndPixmap && !sevenFormats)) {
        std::fprintf(stderr, "usage: kestovan_hostileowner incr-format-8|incr-format-16|slow-chunks|late-MS "
                             "[own-format|own-format-held|compound-text|link-and-pixmap|seven-formats]\n");
        return 2;
    }
    const char *mode = argv[1];
    const int late = std::strncmp(mode, "late-", 5) == 0 ? std::atoi(mode + 5) : -1;
    const bool slow = std::strcmp(mode, "slow-chunks") == 0;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "kestovan_hostileowner: no X display\n");
        return 2;
    }
    // Closed on every way out, so that a sanitized build reports no connection left open.
    const std::unique_ptr<Display, int (*)(Display *)> connection(display, XCloseDisplay);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom incr = XInternAtom(display, "INCR", False);
    const Atom copiedFiles = XInternAtom(display, "x-special/gnome-copied-files", False);
    const Atom compound = XInternAtom(display, "COMPOUND_TEXT", False);
    const Atom mozillaUrl = XInternAtom(display, "text/x-moz-url", False);
    Atom parts[6] = {};
    for (int n = 0; n < 6; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "x-kestovan/part-%d", n + 1);
        parts[n] = XInternAtom(display, name, False);
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Pixmap pixmap = XCreatePixmap(display, window, 1, 1, DefaultDepth(display, DefaultScreen(display)));
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "kestovan_hostileowner: could not take the selection\n");
        return 1;
    }
    std::printf("owning\n");
    std::fflush(stdout);

    const auto answerFiles = [&](const XSelectionRequestEvent &request) {
        static const char cut[] = "cut\nfile:///tmp/plan.ods";
        XChangeProperty(display, request.requestor, request.property, copiedFiles, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(cut), int(sizeof cut - 1));
        XSelectionEvent answer{SelectionNotify, 0, False, nullptr, request.requestor, request.selection,
                               request.target, request.property, request.time};
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&answer));
        XFlush(display);
    };
    XSelectionRequestEvent heldRequest{};
    Transfer transfer;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            const XSelectionRequestEvent &request = event.xselectionrequest;
            char *name = XGetAtomName(display, request.target);
            std::printf("request %s\n", name ? name : "?");
            std::fflush(stdout);
            if (name)
                XFree(name);
            if (held && request.target == copiedFiles) {
                heldRequest = request;
                continue;
            }
            // Busy with other work, as a large document keeps an editor.
            if (late >= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(late));
            XSelectionEvent answer{};
            answer.type = SelectionNotify;
            answer.requestor = request.requestor;
            answer.selection = request.selection;
            answer.target = request.target;
            answer.time = request.time;
            answer.property = None;
            if (request.target == targets) {
                Atom offered[] = {targets, utf8, copiedFiles, None};
                int count = ownFormat ? 3 : 2;
                if (compoundText)
                    offered[1] = compound;
                if (linkAndPixmap) {
                    offered[2] = mozillaUrl;
                    offered[3] = XA_PIXMAP;
                    count = 4;
                }
                Atom seven[8] = {targets, utf8};
                std::copy(parts, parts + 6, seven + 2);
                XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(sevenFormats ? seven : offered),
                                sevenFormats ? 8 : count);
                answer.property = request.property;
            } else if (request.target == compound && compoundText && late >= 0) {
                static const char text[] = "caf\xe9 late";
                XChangeProperty(display, request.requestor, request.property, compound, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(text), int(sizeof text - 1));
                answer.property = request.property;
            } else if (request.target == mozillaUrl && linkAndPixmap && late >= 0) {
                static const char16_t link[] = u"https://example.org/\nExample";
                XChangeProperty(display, request.requestor, request.property, mozillaUrl, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(link), int(sizeof link - sizeof(char16_t)));
                answer.property = request.property;
            } else if (request.target == XA_PIXMAP && linkAndPixmap && late >= 0) {
                const long id = long(pixmap);
                XChangeProperty(display, request.requestor, request.property, XA_PIXMAP, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(&id), 1);
                answer.property = request.property;
            } else if (sevenFormats && late >= 0 && std::find(parts, parts + 6, request.target) != parts + 6) {
                char text[16];
                const int length = std::snprintf(text, sizeof text, "part %d",
                                                 int(std::find(parts, parts + 6, request.target) - parts) + 1);
                XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(text), length);
                answer.property = request.property;
            } else if (request.target == utf8 && late >= 0) {
                static const char text[] = "late text";
                XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char *>(text), int(sizeof text - 1));
                answer.property = request.property;
            } else if (request.target == copiedFiles && ownFormat && late >= 0) {
                answerFiles(request);
                continue;
            } else if (request.target == utf8) {
                XSelectInput(display, request.requestor, PropertyChangeMask);
                if (!writeIncr(display, request.requestor, request.property, incr, mode)) {
                    std::fprintf(stderr, "kestovan_hostileowner: unknown mode %s\n", mode);
                    return 2;
                }
                transfer = {request.requestor, request.property, 0};
                answer.property = request.property;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&answer));
            XFlush(display);
        } else if (event.type == PropertyNotify) {
            const XPropertyEvent &change = event.xproperty;
            if (change.state != PropertyDelete || change.window != transfer.requestor
                || change.atom != transfer.property || (transfer.chunksSent >= 2 && !slow))
                continue;
            if (slow)
                std::this_thread::sleep_for(std::chrono::milliseconds(SlowChunkInterval));
            static const char text[] = "hostile text";
            const int length = transfer.chunksSent == 0 || slow ? int(sizeof text - 1) : 0;
            XChangeProperty(display, transfer.requestor, transfer.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(text), length);
            XFlush(display);
            if (transfer.chunksSent++ == 0) {
                std::printf("transfer\n");
                std::fflush(stdout);
            }
        } else if (event.type == SelectionClear) {
            if (heldRequest.requestor != None)
                answerFiles(heldRequest);
            std::printf("lost\n");
            std::fflush(stdout);
            return 0;
        }
    }
}
