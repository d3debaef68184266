// Mouse buttons, shift states and the signatures of event handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>

class TObject;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// A set of the keys and buttons held, plus ssDouble for the second press of
// a double click.
enum TShiftFlag : std::uint16_t {
  ssShift = 1 << 0,
  ssAlt = 1 << 1,
  ssCtrl = 1 << 2,
  ssLeft = 1 << 3,
  ssRight = 1 << 4,
  ssMiddle = 1 << 5,
  ssDouble = 1 << 6,
};
struct TShiftState {
  std::uint16_t bits = 0;
  bool Contains(TShiftFlag flag) const { return (bits & flag) != 0; }
  friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

namespace pixblock {
// A handler of any of the three kinds, as the form description binds it.
using EventHandler = std::variant<TNotifyEvent, TMouseEvent, TMouseMoveEvent>;
}  // namespace pixblock
