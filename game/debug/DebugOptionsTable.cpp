/*
 * Describes each debug option as data: its category, names, limits and the calls that read, set or
 * press it. MakeTable lists the rows through small helpers for each kind, and debugOptions()
 * builds the list once and hands out the same one afterwards. A value set by a user of the table
 * travels through the row's set function to the matching setter of DebugOptions::Current, which
 * stores it and tells the game. Values are read back the same way through get.
 */
#include <optional>
#include <utility>

#include "game/debug/DebugOptions.h"

namespace {

using engine::DebugOption;
using engine::DebugOptionKind;
using engine::DebugValue;

// One option of the given kind bound to a getter and setter of the debug options; the value set
// is unwrapped to the setter's type.
template <class T>
DebugOption Bound(DebugOptionKind kind, const char* category, const char* member, const char* field,
                  T (DebugOptions::*get)() const, void (DebugOptions::*set)(T)) {
    DebugOption o;
    o.category = category;
    o.member = member;
    o.field = field;
    o.kind = kind;
    // The lambdas keep only the member pointer and go to Current when they are called, so building
    // the table touches no option value.
    o.get = [get] { return DebugValue((DebugOptions::Current.*get)()); };
    // The value must hold exactly type T. An int given to a float option is not converted:
    // std::get throws std::bad_variant_access and the setter does not run.
    o.set = [set](const DebugValue& v) { (DebugOptions::Current.*set)(std::get<T>(v)); };
    return o;
}

// Toggles alone receive a display name here; the other kinds leave that member as it was
// constructed.
DebugOption Toggle(const char* category, const char* member, const char* displayName,
                   const char* field, bool (DebugOptions::*get)() const,
                   void (DebugOptions::*set)(bool)) {
    DebugOption o = Bound(DebugOptionKind::Toggle, category, member, field, get, set);
    o.displayName = displayName;
    return o;
}

// The limits and the step are stored as a description for whoever shows the option. The set
// function made by Bound does not compare a value with them, so a number outside the range reaches
// the setter unchanged.
template <class T>
DebugOption Ranged(DebugOptionKind kind, const char* category, const char* member,
                   const char* field, std::optional<double> min, std::optional<double> max,
                   double step, T (DebugOptions::*get)() const, void (DebugOptions::*set)(T)) {
    DebugOption o = Bound(kind, category, member, field, get, set);
    o.min = min;
    o.max = max;
    o.step = step;
    return o;
}

// Fixes the value type to int. The limits are optional because a level number has none, and
// std::nullopt leaves that side open.
DebugOption Integer(const char* category, const char* member, const char* field,
                    std::optional<double> min, std::optional<double> max, double step,
                    int (DebugOptions::*get)() const, void (DebugOptions::*set)(int)) {
    return Ranged(DebugOptionKind::Integer, category, member, field, min, max, step, get, set);
}

// Fixes the value type to float and takes plain numbers as limits, so an option of this kind has
// both ends. The double limits do not change the type that set expects.
DebugOption Number(const char* category, const char* member, const char* field, double min,
                   double max, double step, float (DebugOptions::*get)() const,
                   void (DebugOptions::*set)(float)) {
    return Ranged(DebugOptionKind::Number, category, member, field, min, max, step, get, set);
}

// Leaves field, get and set unfilled, so code that walks the table has to check before it reads a
// value. The state snapshot does so by testing for an empty field.
DebugOption Button(const char* category, const char* member, void (DebugOptions::*press)()) {
    DebugOption o;
    o.category = category;
    o.member = member;
    o.kind = DebugOptionKind::Button;
    o.press = [press] { (DebugOptions::Current.*press)(); };
    return o;
}

// The member name is the key by which automation finds a row, and the field name is the key of its
// value in the state snapshot, so both must stay unique: with a repeated field, the later row
// would overwrite the earlier value. A new option with a value also needs its static field and a
// line in DebugOptions::Reset.
std::vector<DebugOption> MakeTable() {
    using D = DebugOptions;
    // The columns after the field name are minimum, maximum and step. ChangeFov runs from -50 to
    // 50 by 5, which is 10 steps to either side of its initial 0. A step need not divide the range
    // evenly: 0 to 4 by 0.3 gives 13 whole steps, up to 3.9.
    return {
        Toggle("GUI", "_GuiIsEnabled", "GUI is enabled", "_guiIsEnabled", &D::_GuiIsEnabled,
               &D::Set_GuiIsEnabled),
        Button("Background", "SetBlueBackground", &D::SetBlueBackground),
        Button("Background", "SetGreenBackground", &D::SetGreenBackground),
        Button("Background", "SetSkyboxBackground", &D::SetSkyboxBackground),
        Toggle("Background", "SetFog", "Fog is enabled", "_fogIsEnabled", &D::SetFog,
               &D::SetSetFog),
        Toggle("Audio", "ToogleMusic", "Music is enabled", "_musicIsEnabled", &D::ToogleMusic,
               &D::SetToogleMusic),
        Toggle("Audio", "SoundsMusic", "Sounds is enabled", "_audioIsEnabled", &D::SoundsMusic,
               &D::SetSoundsMusic),
        Integer("Camera", "ChangeFov", "_fov", -50, 50, 5, &D::ChangeFov, &D::SetChangeFov),
        Button("Money", "AddMoney_1000", &D::AddMoney_1000),
        Integer("Level", "SetLevel", "_lvIndex", std::nullopt, std::nullopt, 1, &D::SetLevel,
                &D::SetSetLevel),
        Button("Level", "LoadPrev", &D::LoadPrev),
        Button("Level", "LoadNext", &D::LoadNext),
        Button("Level", "LaodLevel", &D::LaodLevel),
        Integer("Difficulty", "ChangeDifficulty", "_difficulty", -1, 10, 1, &D::ChangeDifficulty,
                &D::SetChangeDifficulty),
        Button("Reset", "ResetProgress", &D::ResetProgress),
        Toggle("Bloom", "BloomIsEnabled", "Bloom is enabled", "_bloomIsEnabled", &D::BloomIsEnabled,
               &D::SetBloomIsEnabled),
        Number("Bloom", "BloomIntencity", "_bloomIntencity", 0, 10, 2, &D::BloomIntencity,
               &D::SetBloomIntencity),
        Number("Bloom", "BloomTreshold", "_bloomTreshold", 0, 10, 2, &D::BloomTreshold,
               &D::SetBloomTreshold),
        Number("Bloom", "BloomSoftKnee", "_bloomSoftKnee", 0, 1, 0.1, &D::BloomSoftKnee,
               &D::SetBloomSoftKnee),
        Toggle("Ambient Occlusion", "AmbientOcclusionIsEnabled", "Ambient Occlusion is enabled",
               "_ambientOcclusionIsEnabled", &D::AmbientOcclusionIsEnabled,
               &D::SetAmbientOcclusionIsEnabled),
        Number("Ambient Occlusion", "AmbientOcclusionIntencity", "_ambientOcclusionIntencity", 0, 4,
               0.3, &D::AmbientOcclusionIntencity, &D::SetAmbientOcclusionIntencity),
        Number("Ambient Occlusion", "AmbientOcclusionThickness", "_ambientOcclusionThickness", 1,
               10, 1, &D::AmbientOcclusionThickness, &D::SetAmbientOcclusionThickness),
        Toggle("Color Grading", "ColorGradingIsEnabled", "Color Grading is enabled",
               "_colorGradingIsEnabled", &D::ColorGradingIsEnabled, &D::SetColorGradingIsEnabled),
        Number("Color Grading", "ColorGradingTemperature", "_colorGradingTemperature", -100, 100,
               10, &D::ColorGradingTemperature, &D::SetColorGradingTemperature),
        Number("Color Grading", "ColorGradingTint", "_colorGradingTint", -100, 100, 10,
               &D::ColorGradingTint, &D::SetColorGradingTint),
        Number("Color Grading", "ColorGradingHue", "_colorGradingHue", -180, 180, 10,
               &D::ColorGradingHue, &D::SetColorGradingHue),
        Number("Color Grading", "ColorGradingSaturation", "_colorGradingSaturation", -100, 100, 10,
               &D::ColorGradingSaturation, &D::SetColorGradingSaturation),
        Number("Color Grading", "ColorGradingContrast", "_colorGradingContrast", -100, 100, 10,
               &D::ColorGradingContrast, &D::SetColorGradingContrast),
    };
}

}  // namespace

const std::vector<engine::DebugOption>& DebugOptions::debugOptions() const {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised. It is constant and lives until the program ends,
    // which lets callers hold references to its rows.
    static const std::vector<engine::DebugOption> table = MakeTable();
    return table;
}
