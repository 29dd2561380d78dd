/*
 * Keeps a window above the others and names its owner to the window manager by talking to the X
 * server directly through Qt's XCB connection. Both entry points do nothing when Connection()
 * finds no X connection or no native window. KeepAboveOthers() takes one of two paths: a visible
 * window's state is changed by a message to the root window, a hidden one's by rewriting its own
 * property. TellTransientParent() acts on visible windows alone.
 */
#include "platform/qt/WindowStacking.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace tarvik {

namespace {

// XCB hands over replies allocated with malloc, so the caller must release them with free, not
// delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // The 0 has the server create a name it does not know yet, so a missing reply is what yields
    // XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A window not shown carries its state itself, for the window manager to read
// when it is shown; Qt adds its own to what it finds there.
void SetInProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, xcb_atom_t above, bool on)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &free);
    std::vector<xcb_atom_t> atoms;
    // A window without the property answers with type None and format 0; the list then starts
    // empty.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes: 12 bytes are 3 atoms of 4 bytes each.
        atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    // Removed even when switching on, so that repeated calls never list the atom twice.
    std::erase(atoms, above);
    if (on)
        atoms.push_back(above);
    if (atoms.empty())
        xcb_delete_property(c, window, state);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
}

// A shown window's state is changed by asking the window manager.
void AskWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, xcb_atom_t above, bool on)
{
    // The geometry is fetched for its root alone, the window the message must be sent to.
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &free);
    if (!geometry)
        return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = state;
    e.data.data32[0] = on ? 1 : 0;  // add, remove
    e.data.data32[1] = above;
    e.data.data32[3] = 1;  // asked by an application
    xcb_send_event(c, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
}

// The X connection of a window made; none off X.
xcb_connection_t* Connection(const QWindow& window)
{
    // The offscreen platform answers for X too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !window.handle())
        return nullptr;
    return x11->connection();
}

}  // namespace

void KeepAboveOthers(QWindow& window, bool above)
{
    xcb_connection_t* c = Connection(window);
    if (!c)
        return;
    static const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    static const xcb_atom_t aboveState = Atom(c, "_NET_WM_STATE_ABOVE");
    if (state == XCB_ATOM_NONE || aboveState == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (window.isVisible())
        AskWindowManager(c, id, state, aboveState, above);
    else
        SetInProperty(c, id, state, aboveState, above);
    // XCB buffers requests; without a flush this one could wait until something else sends.
    xcb_flush(c);
}

void TellTransientParent(QWindow& window)
{
    xcb_connection_t* c = Connection(window);
    if (!c || !window.isVisible())
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const QWindow* parent = window.transientParent();
    // The handle is checked first because winId() would create a native window for a parent that
    // has none.
    if (parent && parent->handle()) {
        const auto owner = static_cast<xcb_window_t>(parent->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &owner);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

}  // namespace tarvik
