/*
 * Keeps a program window above full-screen windows on X11 when the window manager will not. Apply
 * adds or removes one KeepAboveFullScreen as a direct child of the owner, which then watches the
 * root's active-window, stacking, configure and map changes; each restarts a zero-delay
 * single-shot timer, so a burst of events yields one check. When a full-screen client covers the
 * window, the window is unmapped, set to bypass the window manager and mapped again once handed
 * back to the root, or after a second. Then each check raises it over other processes' covering
 * windows; destruction gives it back.
 */
#include "keep_above_full_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// xcb replies are allocated with malloc and must be released with free, which Reply does when it
// goes out of scope.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Asks the server for the atom, creating it if needed since only_if_exists is 0; a failed round
// trip gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads up to 4096 32-bit values of a window or atom list property; a missing property, or one of
// another type or format, gives an empty list.
std::vector<xcb_window_t> windowList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length counts bytes, so four bytes make one entry: 8 bytes give two windows.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The child of the root that holds window: its window manager's frame, or itself.
xcb_window_t topOf(xcb_connection_t* c, xcb_window_t window) {
    // Climbs parent links one round trip at a time; after 16 levels, or when a query fails, it
    // gives XCB_WINDOW_NONE.
    for (int depth = 0; depth < 16; ++depth) {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

QRect geometryOf(xcb_connection_t* c, xcb_window_t window) {
    const Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return g ? QRect(g->x, g->y, g->width, g->height) : QRect();
}

bool viewable(xcb_connection_t* c, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool holds(const std::vector<xcb_window_t>& values, xcb_atom_t atom) {
    return std::find(values.begin(), values.end(), atom) != values.end();
}

void raise(xcb_connection_t* c, xcb_window_t window) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(c);
}

} // namespace

// Repeated calls are harmless: on with a keeper already present does nothing, and off deletes the
// keeper, whose destructor hands the window back to the window manager.
void KeepAboveFullScreen::Apply(QObject* owner, std::function<QWindow*()> window, bool on) {
    auto* keeper = owner->findChild<KeepAboveFullScreen*>(QString(), Qt::FindDirectChildrenOnly);
    if (!on) {
        delete keeper;
        return;
    }
    if (keeper)
        return;
    // Offscreen still answers the X11 interface, but with no connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an X11 connection no keeper is made and the call does nothing.
    if (!x11 || !x11->connection())
        return;
    new KeepAboveFullScreen(owner, std::move(window), x11->connection());
}

KeepAboveFullScreen::KeepAboveFullScreen(QObject* owner, std::function<QWindow*()> window,
                                         xcb_connection_t* connection)
    : QObject(owner), m_window(std::move(window)), m_connection(connection) {
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    m_activeAtom = internAtom(connection, "_NET_ACTIVE_WINDOW");
    m_stackingAtom = internAtom(connection, "_NET_CLIENT_LIST_STACKING");
    m_clientsAtom = internAtom(connection, "_NET_CLIENT_LIST");
    m_stateAtom = internAtom(connection, "_NET_WM_STATE");
    m_fullScreenAtom = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    m_pidAtom = internAtom(connection, "_NET_WM_PID");
    // Zero interval and single shot: many restarts within one pass of the event loop run check
    // only once.
    m_check.setSingleShot(true);
    m_check.setInterval(0);
    connect(&m_check, &QTimer::timeout, this, &KeepAboveFullScreen::check);
    m_mapAnyway.setSingleShot(true);
    // Fallback in case the window manager never reports the unmap or reparent that
    // mapAgainWhenFree waits for.
    m_mapAnyway.setInterval(1000);
    connect(&m_mapAnyway, &QTimer::timeout, this, [this] {
        if (!m_waitingToMap)
            return;
        m_waitingToMap = false;
        xcb_map_window(m_connection, m_bypassing);
        raise(m_connection, m_bypassing);
    });
    watchRoot();
    qGuiApp->installNativeEventFilter(this);
    m_check.start(); // a full-screen window may be there already
}

KeepAboveFullScreen::~KeepAboveFullScreen() {
    qGuiApp->removeNativeEventFilter(this);
    returnToWindowManager();
}

void KeepAboveFullScreen::watchRoot() {
    // Added to what the toolkit already listens for on the root, never in its place.
    const Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr));
    // your_event_mask is this client's own selection on the root, so OR-ing keeps the toolkit's
    // events; a failed query gives 0 and only the two new bits.
    const uint32_t mask = (a ? a->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE |
                          XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

// Checking handle() first means winId is read only when the native window already exists, so none
// is created here; otherwise 0.
unsigned KeepAboveFullScreen::ourWindow() const {
    QWindow* window = m_window();
    return window && window->handle() ? unsigned(window->winId()) : 0;
}

bool KeepAboveFullScreen::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by other clients; masking it handles those the same way.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->window == m_root && (e->atom == m_activeAtom || e->atom == m_stackingAtom))
            m_check.start();
        break;
    }
    case XCB_CONFIGURE_NOTIFY: // a window restacked or resized
    case XCB_MAP_NOTIFY:
        // A map notify carries the same event field at the same offset, so one cast serves both;
        // only events reported through the root count.
        if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->event == m_root)
            m_check.start();
        break;
    case XCB_UNMAP_NOTIFY:
        if (m_waitingToMap && reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == m_bypassing)
            mapAgainWhenFree();
        break;
    case XCB_REPARENT_NOTIFY:
        if (m_waitingToMap && reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == m_bypassing)
            mapAgainWhenFree();
        break;
    default:
        break;
    }
    return false;
}

bool KeepAboveFullScreen::eventFilter(QObject* watched, QEvent* event) {
    // Out of the window manager's care a click no longer brings the keyboard by itself.
    if (event->type() == QEvent::MouseButtonPress && m_bypassing != 0)
        if (auto* window = qobject_cast<QWindow*>(watched))
            window->requestActivate();
    return false;
}

void KeepAboveFullScreen::check() {
    QWindow* window = m_window();
    const xcb_window_t ours = ourWindow();
    // Nothing to do while hidden, before the native window exists, or while a remap is under way.
    if (!window || ours == 0 || !window->isVisible() || m_waitingToMap)
        return;
    if (m_bypassing != 0 && m_bypassing != ours)
        m_bypassing = 0; // the toolkit made the window anew, under the window manager again
    const xcb_window_t top = topOf(m_connection, ours);
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree || top == XCB_WINDOW_NONE)
        return;
    // The root's children, bottom to top.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const xcb_window_t* end = children + xcb_query_tree_children_length(tree.get());
    // Only frames after ours in this list are above it; if our frame is not a root child, nothing
    // is checked.
    const xcb_window_t* ourPlaceInStack = std::find(children, end, top);
    if (ourPlaceInStack == end)
        return;
    const QRect ourPlace = geometryOf(m_connection, top);
    // A client covers us when its frame is later in the stacking order, viewable and overlapping
    // our frame's rectangle; for example a 1920x1080 frame at 0,0 covers ours at 100,100.
    const auto covers = [&](xcb_window_t client) {
        const xcb_window_t frame = topOf(m_connection, client);
        return std::find(ourPlaceInStack + 1, end, frame) != end && viewable(m_connection, frame) &&
               geometryOf(m_connection, frame).intersects(ourPlace);
    };

    for (xcb_window_t client : windowList(m_connection, m_root, m_clientsAtom, XCB_ATOM_WINDOW)) {
        if (client == ours)
            continue;
        if (m_bypassing == 0) {
            // A full-screen window over ours shows that the window manager will not keep it above.
            if (holds(windowList(m_connection, client, m_stateAtom, XCB_ATOM_ATOM), m_fullScreenAtom) &&
                covers(client)) {
                leaveWindowManager(window);
                return;
            }
            continue;
        }
        // Out of its care: above every other program's window. Menus and tips
        // (override-redirect themselves, no clients) and the program's own dialogs stay above.
        const std::vector<xcb_window_t> pid = windowList(m_connection, client, m_pidAtom, XCB_ATOM_CARDINAL);
        // Windows whose _NET_WM_PID is this process are skipped, so the program's own dialogs
        // never count as covering it.
        if (!pid.empty() && qint64(pid.front()) == QCoreApplication::applicationPid())
            continue;
        if (covers(client)) {
            // One raise puts ours above all siblings, so the rest of the list need not be checked;
            // the next restack triggers another check.
            raise(m_connection, ours);
            return;
        }
    }
}

void KeepAboveFullScreen::leaveWindowManager(QWindow* window) {
    // The winId is recorded so check and returnToWindowManager can tell whether the toolkit has
    // since replaced the native window.
    m_bypassing = ourWindow();
    window->installEventFilter(this);
    // The toolkit sets the override-redirect attribute; it takes effect when the window is mapped again.
    window->setFlags(window->flags() | Qt::X11BypassWindowManagerHint);
    m_waitingToMap = true;
    // Unmapping lets the window manager give the window back to the root, which is what
    // mapAgainWhenFree waits for.
    xcb_unmap_window(m_connection, m_bypassing);
    xcb_flush(m_connection);
    m_mapAnyway.start();
}

// The window manager lets an unmapped window go by giving it back to the root.
void KeepAboveFullScreen::mapAgainWhenFree() {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_bypassing), nullptr));
    if (!tree || tree->parent != m_root)
        return;
    m_waitingToMap = false;
    m_mapAnyway.stop();
    xcb_map_window(m_connection, m_bypassing);
    raise(m_connection, m_bypassing);
}

void KeepAboveFullScreen::returnToWindowManager() {
    QWindow* window = m_window();
    // same is false when nothing is bypassed or the toolkit has made a new native window, which is
    // already under the window manager.
    const bool same = m_bypassing != 0 && m_bypassing == ourWindow();
    m_waitingToMap = false;
    if (window)
        window->removeEventFilter(this);
    if (!same || !window) {
        m_bypassing = 0;
        return;
    }
    window->setFlags(window->flags() & ~Qt::X11BypassWindowManagerHint);
    if (window->isVisible()) {
        // Mapped again without the attribute, it is the window manager's once more.
        xcb_unmap_window(m_connection, m_bypassing);
        xcb_map_window(m_connection, m_bypassing);
        xcb_flush(m_connection);
    }
    m_bypassing = 0;
}
