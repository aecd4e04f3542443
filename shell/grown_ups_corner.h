// The grown-ups' corner: a small button on the main menu opens the grown-ups'
// gate, and once it is passed a panel of the choices a grown-up makes: the
// language, the music, the volumes, tap-to-play for the youngest, the idle
// hint's delay, and the credits. Each choice is applied at once and kept
// (Engine::keepSetting). The rows are one table (cornerRows): a new row is one
// entry there, and its setting one in kKeptSettings (platform/settings_store.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/members.h"
#include "platform/settings_store.h"

namespace yt {

struct CornerChoice {
    std::string value;  // as the setting holds it: "de", "true", "0.5"
    std::string shown;  // what the grown-up reads (English; translated when shown)
};
struct CornerRow {
    std::string label;  // English; translated when shown
    KeptSetting setting;
    std::vector<CornerChoice> choices;
};
const std::vector<CornerRow>& cornerRows();
// Which of a row's choices the setting's value is (the nearest, for numbers).
size_t cornerChoiceOf(const CornerRow& row, const std::string& value);

// On the main menu's corner button.
class GrownUpsCorner : public Component {
    YT_CLASS(GrownUpsCorner, Component)
public:
    YT_METHOD(void, Open);  // the gate, then the panel
    void showPanel();
};

// On the panel: its arrows, values and close button call these by name.
class GrownUpsPanel : public Component {
    YT_CLASS(GrownUpsPanel, Component)
public:
    YT_METHOD(void, Next, int row);
    YT_METHOD(void, Previous, int row);
    YT_METHOD(void, Close);
    void onFrame(float dt) override;  // the back key closes it
    void refresh();                   // each row's value as the settings hold it

private:
    void step(int row, int by);
};

}  // namespace yt
