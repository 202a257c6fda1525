#pragma once

#include <QByteArray>
#include <functional>

class QObject;
class QWidget;

// What the window manager says of the desktop and of the program's windows,
// on an X11 desktop that follows the freedesktop conventions. Elsewhere (no
// X server, the offscreen platform) it says nothing: every question answers
// false and no notice comes.
namespace platform {

// The window manager shows the desktop in place of the windows.
bool BureauMontre();

// The window stands on a workspace other than the one on screen.
bool SurUnAutreBureau(const QWidget& window);

// The window manager shows the window now: on this workspace, neither
// minimised nor hidden for the desktop. With no window manager that says
// otherwise, a shown window is.
bool MontreeParLeGestionnaire(const QWidget& window);

// Runs `action` from the event loop each time the window manager starts
// showing the desktop, for as long as `context` lives.
void QuandBureauMontre(QObject* context, std::function<void()> action);

// The native event (as QWidget::nativeEvent receives it) is the window
// manager offering the keyboard to a window that does not take it itself.
bool OffreDuClavier(const QByteArray& eventType, const void* message);

}  // namespace platform
