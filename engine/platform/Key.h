#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keyboard keys the game and its tools know, named as SDL names them ("Left", "Return",
// "Escape", "F1", "A"), so a script and a keyboard speak of the same key.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down,
    Space, Return, KeypadEnter, Escape, Tab, Backspace, Delete,
    Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// A key went down or came up.
struct KeyEvent {
    Key key = Key::Space;
    bool pressed = true;
};

// Its SDL name.
std::string_view KeyName(Key key);
// The key of an SDL name, ignoring case; "Enter" is taken for "Return". Nothing for names of
// keys the game does not know.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
