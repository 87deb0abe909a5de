#pragma once

// The handful of component-library types that the window's code is written against: a handler
// receives the control that raised its event, and the up-down counter tells which arrow was used.

#include <QObject>

#include <functional>

namespace app {

using TObject = QObject;

enum TUDBtnType { btNext, btPrev };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

} // namespace app
