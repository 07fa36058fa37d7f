#include "places/special_places_editor.h"

#include "platform/ascii.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

namespace veruda::places {

namespace {

constexpr int kDialogTop = 11, kDialogLeft = 10, kDialogBottom = 13, kDialogRight = 70;
constexpr int kDialogStyle = 2;
constexpr int kListTop = 1, kListLeft = 20, kListStyle = 2;
constexpr std::string_view kListTitle = "Locations";

constexpr std::string_view kNamePrompt = "Please give this place a name: ";
constexpr int kNameColumn = 32;
constexpr int kNameWidth = 20;
constexpr std::string_view kNameTemplate = "....................";
constexpr int kMaxDistance = 999;
constexpr int kCoordinateColumn = 54;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Far beyond any coordinate: keeps the arithmetic of a nonsense distance finite and short.
constexpr double kMinutesLimit = 1.0e6;

std::string Format(std::string_view pattern, std::string_view first, std::string_view second) {
    std::string text;
    bool firstDone = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            text.append(firstDone ? second : first);
            firstDone = true;
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}

double Degrees(int coordinate) {
    return coordinate / 100 + (coordinate % 100) / 60.0;
}

}  // namespace

void AddMinutes(std::int16_t& coordinate, int sign, double minutes) {
    if (std::isnan(minutes)) return;
    int s = sign < 0 ? -1 : 1;
    if (minutes < 0) s = -s, minutes = -minutes;
    minutes = std::min(minutes, kMinutesLimit);
    long long v = coordinate;
    long long m = static_cast<long long>(std::floor(minutes + 0.5));
    // Whole degrees first, as many times as 60 minutes fit.
    v += 100 * s * (m / 60);
    m %= 60;
    if (s < 0 && v % 100 < m) v -= 40;  // borrow one degree as 60 minutes
    v += s * m;
    if (v % 100 > 59) v += 40;  // carry 60 minutes into one degree
    v = std::clamp<long long>(v, std::numeric_limits<std::int16_t>::min(),
                              std::numeric_limits<std::int16_t>::max());
    coordinate = static_cast<std::int16_t>(v);
}

std::vector<std::string> LocationsList::Texts(const SpecialPlaces& places) {
    std::vector<std::string> texts;
    for (const PlaceRecord& place : places.InUse())
        texts.push_back(EntryText(PlaceList::Kind::kSpecialPlaces, place.name));
    return texts;
}

void LocationsList::Show(const SpecialPlaces& places) {
    Close();
    texts_ = Texts(places);
    if (texts_.empty()) return;
    menu_ = menus_.BuildMenu(kListTop, kListLeft, kListTitle, static_cast<int>(texts_.size()),
                             texts_, kListStyle);
}

void LocationsList::Close() {
    if (menu_ >= 0) menus_.CloseMenu(menu_);
    menu_ = -1;
}

int LocationsList::Run() {
    if (menu_ < 0) return textui::kMenuEsc;
    const int count = static_cast<int>(texts_.size());
    menus_.Keys().MouseState().ConfineMenuPointer(kListTop + 1, kListLeft + 1, count, texts_);
    return menus_.RunMenu(menu_, 0);
}

int SpecialPlacesEditor::Ask(std::string_view text) {
    int key = textui::kEsc;
    textui::KeyReader& keys = menus_.Keys();
    keys.SetExtendedKey(false);
    fields_.MessageBox(key, text);
    if (keys.ExtendedKey()) return 0;
    return platform::AsciiUpper(key);
}

void SpecialPlacesEditor::WriteLine(int dialog, int column, std::string_view text) {
    textui::WindowStack& windows = menus_.Windows();
    const int room = std::max(0, windows.LastInnerColumn(dialog) - column);
    windows.WindowWriteAt(dialog, 0, column, text.substr(0, static_cast<std::size_t>(room)));
}

void SpecialPlacesEditor::EditSpecialPlaces() {
    menus_.SetMenuColours(0x70, 0x3F, 0x4E);
    menus_.Windows().Scr().SetColours(0x70, 0x3F);
    SpecialPlaces& table = locations_.specialPlaces;

    if (table.Count() > 0) {
        list_.Show(table);
    } else {
        if (Ask("Type 'A' to add a fishin hole. Anything else leaves.") != 'A') return;
        AddSpecialPlaces();
    }
    for (;;) {
        int key = Ask("Do you wish to 'A'dd, 'D'elete or 'Q'uit?");
        if (key == textui::kEnter || key == textui::kEsc) key = 'Q';
        if (key == 'Q') break;
        if (key == 'A') {
            if (table.Full())
                Ask("Sorry, selections are limited to 21 maximum.");
            else
                AddSpecialPlaces();
        } else if (key == 'D') {
            if (table.Count() == 0)
                Ask("Sorry, there are no places to be removed!");
            else
                DeleteSpecialPlaces();
        }
    }
    list_.Close();
}

void SpecialPlacesEditor::AddSpecialPlaces() {
    SpecialPlaces& table = locations_.specialPlaces;
    textui::WindowStack& windows = menus_.Windows();
    while (!table.Full()) {
        PlaceRecord* slot = table.NextSlot();
        const int dialog =
            windows.OpenWindow(kDialogTop, kDialogLeft, kDialogBottom, kDialogRight, kDialogStyle);
        if (dialog < 0) return;
        const bool complete = EnterPlace(dialog, *slot);
        windows.CloseWindow(dialog);
        if (!complete) return;

        list_.Close();
        table.CommitNextSlot();
        list_.Show(table);
        if (table.Full()) return;
        if (Ask("Care to add another? Y/n:") == 'N') return;
    }
}

bool SpecialPlacesEditor::EnterPlace(int dialog, PlaceRecord& place) {
    WriteLine(dialog, 1, kNamePrompt);
    std::string name;
    if (fields_.EditText(dialog, 0, kNameColumn, kNameWidth, name, kNameTemplate) == textui::kEsc)
        return false;
    place.name = name;

    const std::string here = StripLeadingDot(locations_.currentPlace.placeName);
    const bool typed = Ask(Format("Will input be in miles from %s [Y/n]?", here, {})) == 'N';
    if (!(typed ? EnterCoordinates(dialog, place) : EnterDistances(dialog, place))) return false;
    // Typed coordinates get the same test as distances: the profile reader would drop a
    // place outside the state at the next start without a word.
    if (!InStateBox(place.latitude, place.longitude)) {
        ShowOutOfState(dialog);
        return false;
    }
    return true;
}

bool SpecialPlacesEditor::EnterDistances(int dialog, PlaceRecord& place) {
    textui::WindowStack& windows = menus_.Windows();
    textui::Screen& screen = windows.Scr();
    const CurrentPlace& here = locations_.currentPlace;
    const std::string line =
        Format("%s is ___ miles     of %s", place.name, StripLeadingDot(here.placeName));
    const int length = static_cast<int>(place.name.size());
    const int distanceColumn = length + 5;
    const int directionColumn = length + 15;
    auto markDirection = [&](std::string_view slot) {
        windows.WindowGoto(dialog, 0, directionColumn);
        screen.PutText(slot, static_cast<std::uint8_t>(textui::kFieldColour));
    };

    std::int16_t latitude = here.latitude;
    std::int16_t longitude = here.longitude;
    for (int pass = 0; pass < 2; ++pass) {
        const std::string_view slot = pass == 0 ? "N/S" : "E/W";
        windows.WindowClear(dialog);
        WriteLine(dialog, 1, line);
        markDirection(slot);
        int distance = 0;
        if (fields_.EnterNumber(dialog, 0, distanceColumn, 3, distance, 0, kMaxDistance, 0,
                                nullptr) == textui::kNumberCancelled)
            return false;
        markDirection(slot);
        int sign = 0;
        if (!(pass == 0 ? ReadDirection('N', 'S', sign) : ReadDirection('W', 'E', sign)))
            return false;
        if (pass == 0) {
            AddMinutes(latitude, sign, distance * kMinutesPerMile);
        } else {
            // A mile of longitude spans more minutes the further north: the parallel of the
            // latitude already moved.
            const double phi = Degrees(latitude) * kRadiansPerDegree;
            AddMinutes(longitude, sign, distance * (kMinutesPerMile / std::cos(phi)));
        }
    }
    place.latitude = latitude;
    place.longitude = longitude;
    place.timeZone = here.timeZone;
    return true;
}

bool SpecialPlacesEditor::ReadDirection(char positive, char negative, int& sign) {
    textui::KeyReader& keys = menus_.Keys();
    for (;;) {
        const int key = keys.ReadKey(false);
        // Extended keys share codes with letters (Del is 83, "S"): only plain keys count.
        if (keys.ExtendedKey()) continue;
        if (key == textui::kEsc) return false;
        const int letter = platform::AsciiUpper(key);
        if (letter == positive) return sign = 1, true;
        if (letter == negative) return sign = -1, true;
    }
}

bool SpecialPlacesEditor::EnterCoordinates(int dialog, PlaceRecord& place) {
    const int latitudeLow = StateBox.latitudeMin / 100;
    const int latitudeHigh = StateBox.latitudeMax / 100;
    const int longitudeLow = StateBox.longitudeMin / 100;
    const int longitudeHigh = StateBox.longitudeMax / 100;
    struct Entry {
        std::string_view prompt;
        int width, minimum, maximum, defaultValue;
    };
    const Entry entries[5] = {
        {"Please input the Time Zone for this area :            ", 2, 5, 10, 5},
        {"Please input the whole number DEGREES of Latitude :   ", 2, latitudeLow, latitudeHigh,
         (StateBox.latitudeMin + StateBox.latitudeMax) / 200},
        {"Please input the whole number MINUTES of Latitude :   ", 2, 0, 59, 30},
        {"Please input the whole number DEGREES of Longitude :   ", 3, longitudeLow, longitudeHigh,
         (StateBox.longitudeMin + StateBox.longitudeMax) / 200},
        {"Please input the whole number MINUTES of Longitude :   ", 2, 0, 59, 30},
    };
    int values[5] = {};
    for (int i = 0; i < 5; ++i) {
        // The longitude degrees field is one digit wider than the prompt that follows it.
        if (i == 4) menus_.Windows().WindowClear(dialog);
        const Entry& e = entries[i];
        WriteLine(dialog, 1, e.prompt);
        if (fields_.EnterNumber(dialog, 0, kCoordinateColumn, e.width, values[i], e.minimum,
                                e.maximum, e.defaultValue, nullptr) == textui::kNumberCancelled)
            return false;
    }
    place.timeZone = static_cast<std::int16_t>(values[0]);
    place.latitude = static_cast<std::int16_t>(values[1] * 100 + values[2]);
    place.longitude = static_cast<std::int16_t>(values[3] * 100 + values[4]);
    return true;
}

void SpecialPlacesEditor::ShowOutOfState(int dialog) {
    std::string label;
    label.push_back('\xB5');
    label.append(kOutOfState);
    label.push_back('\xC6');
    menus_.Windows().WindowBottomLabel(dialog, label, textui::kCentred);
    menus_.Keys().ReadKey(false);
}

void SpecialPlacesEditor::DeleteSpecialPlaces() {
    SpecialPlaces& table = locations_.specialPlaces;
    if (!list_.Shown()) list_.Show(table);
    while (table.Count() > 0) {
        const int chosen = list_.Run();
        if (chosen < 0) return;
        table.Remove(chosen);
        list_.Close();
        if (table.Count() == 0) return;
        list_.Show(table);
        if (Ask("Care to DELETE another? y/N:") != 'Y') return;
    }
}

}  // namespace veruda::places
