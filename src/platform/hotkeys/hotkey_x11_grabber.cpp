#include "hotkey_x11_grabber.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kKeypad = Qt::KeypadModifier;

struct KeySym {
    int key;
    xcb_keysym_t sym;
};

const KeySym kKeySyms[] = {
    {Qt::Key_Space, XK_space},
    {Qt::Key_Return, XK_Return},
    {Qt::Key_Escape, XK_Escape},
    {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Insert, XK_Insert},
    {Qt::Key_Delete, XK_Delete},
    {Qt::Key_Home, XK_Home},
    {Qt::Key_End, XK_End},
    {Qt::Key_PageUp, XK_Prior},
    {Qt::Key_PageDown, XK_Next},
    {Qt::Key_Left, XK_Left},
    {Qt::Key_Right, XK_Right},
    {Qt::Key_Up, XK_Up},
    {Qt::Key_Down, XK_Down},
    {Qt::Key_Asterisk | kKeypad, XK_KP_Multiply},
    {Qt::Key_Plus | kKeypad, XK_KP_Add},
    {Qt::Key_Minus | kKeypad, XK_KP_Subtract},
    {Qt::Key_Period | kKeypad, XK_KP_Decimal},
    {Qt::Key_Slash | kKeypad, XK_KP_Divide},
    {Qt::Key_Semicolon, XK_semicolon},
    {Qt::Key_Equal, XK_equal},
    {Qt::Key_Comma, XK_comma},
    {Qt::Key_Minus, XK_minus},
    {Qt::Key_Period, XK_period},
    {Qt::Key_Slash, XK_slash},
    {Qt::Key_QuoteLeft, XK_grave},
    {Qt::Key_BracketLeft, XK_bracketleft},
    {Qt::Key_Backslash, XK_backslash},
    {Qt::Key_BracketRight, XK_bracketright},
    {Qt::Key_Apostrophe, XK_apostrophe},
};

xcb_keysym_t keysymForKey(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return XK_F1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    const int keypadDigit = key & ~kKeypad;
    if ((key & kKeypad) && keypadDigit >= Qt::Key_0 && keypadDigit <= Qt::Key_9)
        return XK_KP_0 + (keypadDigit - Qt::Key_0);
    for (const KeySym& entry : kKeySyms) {
        if (entry.key == key)
            return entry.sym;
    }
    return XCB_NO_SYMBOL;
}

struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter>;

std::vector<std::uint8_t> keycodesFor(xcb_key_symbols_t* symbols, xcb_keysym_t sym) {
    std::vector<std::uint8_t> keycodes;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, sym);
    for (xcb_keycode_t* code = codes; code && *code != XCB_NO_SYMBOL; ++code) {
        if (std::find(keycodes.begin(), keycodes.end(), *code) == keycodes.end())
            keycodes.push_back(*code);
    }
    std::free(codes);
    return keycodes;
}

constexpr std::uint16_t kModifierMask = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

} // namespace

X11HotkeyGrabber::X11HotkeyGrabber(xcb_connection_t* connection, QObject* parent)
    : HotkeyGrabber(parent), m_connection(connection) {
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotkeyGrabber::~X11HotkeyGrabber() {
    // Qt closes the connection with the application; the server then drops the grabs itself.
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const auto& [id, grab] : m_grabs)
        release(grab);
    xcb_flush(m_connection);
}

// The modifier bit that NumLock sets, found in the server's modifier map.
std::uint16_t X11HotkeyGrabber::numLockMask() const {
    KeySymbols symbols(xcb_key_symbols_alloc(m_connection));
    const std::vector<std::uint8_t> numLockCodes = keycodesFor(symbols.get(), XK_Num_Lock);
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr), &std::free);
    if (!reply)
        return XCB_MOD_MASK_2;
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = map[modifier * perModifier + i];
            if (code && std::find(numLockCodes.begin(), numLockCodes.end(), code) != numLockCodes.end())
                return std::uint16_t(1u << modifier);
        }
    }
    return 0;
}

bool X11HotkeyGrabber::grab(const Shortcut& shortcut, int id) {
    ungrab(id);
    if (shortcut.isEmpty())
        return false;
    // One key, one command: the same shortcut for two commands is refused.
    for (const auto& [otherId, other] : m_grabs) {
        if (other.shortcut == shortcut)
            return false;
    }
    const xcb_keysym_t sym = keysymForKey(shortcut.key);
    if (sym == XCB_NO_SYMBOL)
        return false;

    Grab grab;
    grab.shortcut = shortcut;
    {
        KeySymbols symbols(xcb_key_symbols_alloc(m_connection));
        grab.keycodes = keycodesFor(symbols.get(), sym);
    }
    if (grab.keycodes.empty())
        return false;
    grab.modifiers = (shortcut.shift ? XCB_MOD_MASK_SHIFT : 0) | (shortcut.ctrl ? XCB_MOD_MASK_CONTROL : 0) |
                     (shortcut.alt ? XCB_MOD_MASK_1 : 0);
    const std::uint16_t numLock = numLockMask();
    grab.lockMasks = {0, XCB_MOD_MASK_LOCK};
    if (numLock && numLock != XCB_MOD_MASK_LOCK) {
        grab.lockMasks.push_back(numLock);
        grab.lockMasks.push_back(numLock | XCB_MOD_MASK_LOCK);
    }

    // owner_events off: the press is reported on the root window even when
    // one of our own windows has the focus.
    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint8_t keycode : grab.keycodes) {
        for (std::uint16_t lock : grab.lockMasks) {
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, grab.modifiers | lock, keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    bool ok = true;
    for (const xcb_void_cookie_t& cookie : cookies) {
        // BadAccess: another client holds this combination.
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            ok = false;
            std::free(error);
        }
    }
    if (!ok) {
        release(grab);
        xcb_flush(m_connection);
        return false;
    }
    m_grabs[id] = std::move(grab);
    return true;
}

void X11HotkeyGrabber::ungrab(int id) {
    const auto it = m_grabs.find(id);
    if (it == m_grabs.end())
        return;
    release(it->second);
    m_grabs.erase(it);
    xcb_flush(m_connection);
}

// Ungrabbing touches only this client's grabs, so a partly failed grab is undone safely.
void X11HotkeyGrabber::release(const Grab& grab) {
    for (std::uint8_t keycode : grab.keycodes) {
        for (std::uint16_t lock : grab.lockMasks)
            xcb_ungrab_key(m_connection, keycode, m_root, grab.modifiers | lock);
    }
}

bool X11HotkeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (press->event != m_root)
        return false;
    const std::uint16_t modifiers = press->state & kModifierMask;
    for (const auto& [id, grab] : m_grabs) {
        if (grab.modifiers != modifiers)
            continue;
        if (std::find(grab.keycodes.begin(), grab.keycodes.end(), press->detail) == grab.keycodes.end())
            continue;
        // Queued: the command may open a modal box, which must not run inside
        // Qt's processing of the X event queue.
        QMetaObject::invokeMethod(
            this, [this, id = id] { emit activated(id); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}
