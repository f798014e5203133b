#pragma once
// Dialog tables: every control with its id, kind, text, position and size in dialog
// units (a quarter of the dialog font's average character width across, an eighth of
// its height down).

#include <optional>
#include <vector>

enum class ControlKind {
    Static, // a text, left-aligned
    Edit,   // a single-line edit field
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton, // a radio button starting a new group when Style has CS_GROUP
    GroupBox,
    ListBox,
    ComboBox,    // an edit field with a drop-down list
    DropDownList // a drop-down list without an edit field
};

// A control's style: any of these flags or'ed together.
inline constexpr unsigned CS_NONE = 0;
inline constexpr unsigned CS_GROUP = 0x1; // starts a group of radio buttons
inline constexpr unsigned CS_TABSTOP = 0x2;
inline constexpr unsigned CS_SORT = 0x4;     // list and combo boxes keep their items sorted
inline constexpr unsigned CS_READONLY = 0x8; // an edit field the user cannot type into
// Centred text; a static text is also wrapped onto several lines.
inline constexpr unsigned CS_CENTER = 0x10;

// The id of static texts that the program never addresses.
inline constexpr int ID_STATICTEXT = -1;

struct ControlTemplate {
    int Id;
    ControlKind Kind;
    const char* Text;
    int X, Y, Cx, Cy;
    unsigned Style = CS_TABSTOP;
    // An edit field that takes numbers is at least wide enough to show this many digits.
    int Digits = 0;
};

// Where a dialog opens, in dialog units from the top left of its owner's client area.
struct DialogPoint {
    int X, Y;
};

struct DialogTemplate {
    const char* Name;
    const char* Caption;
    int Cx, Cy;
    std::vector<ControlTemplate> Controls;
    // A dialog without a position is centred on its owner.
    std::optional<DialogPoint> At = std::nullopt;
};

// The standard ids of the OK and Cancel buttons, the same in every dialog.
inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;
