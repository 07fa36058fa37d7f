#include "places/place_picker.h"

#include "places/special_places_editor.h"

namespace veruda::places {

namespace {
struct Level {
    int column;
    const char* title;
};
constexpr Level kLevels[3] = {
    {4, " Select a Region "}, {12, " Select an Area "}, {20, "ENT keeps ESC exits"}};
constexpr int kListStyle = 1;
}  // namespace

void DrawMoreArrows(textui::MenuTable& menus, int menu, int column, bool leftPossible,
                    bool rightPossible) {
    const int w = menus.MenuWindow(menu);
    const int c = column + (menus.Windows().LastInnerColumn(w) - 5) / 2;
    menus.DrawArrowIndicator(menu, c, leftPossible, rightPossible);
}

std::vector<std::string> PlacePicker::RegionTexts() const {
    const Gazetteer& g = *locations_.gazetteer;
    std::vector<std::string> texts;
    for (const RegionRecord& region : g.Regions()) texts.emplace_back(region.name);
    if (g.CoastalGroupCount() > 0) texts.emplace_back("Coastal Area");
    return texts;
}

std::vector<std::string> PlacePicker::AreaTexts(int region) const {
    const Gazetteer& g = *locations_.gazetteer;
    std::vector<std::string> texts;
    if (region == g.RegionCount()) {
        for (const CoastalGroup& group : g.CoastalGroups()) texts.emplace_back(group.name);
    } else if (const RegionRecord* r = g.Region(region)) {
        for (const AreaRecord& area : r->Areas()) texts.emplace_back(area.name);
    }
    texts.emplace_back(locations_.specialPlaces.Count() == 0 ? "#'Special' Places"
                                                             : " 'Special' Places");
    return texts;
}

std::vector<std::string> PlacePicker::PlaceTexts(int region, int area) const {
    const PlaceList list = ListOf(region, area, *locations_.gazetteer, locations_.specialPlaces);
    std::vector<std::string> texts;
    for (int i = 0; i < list.Length(); ++i) texts.push_back(list.EntryText(i));
    return texts;
}

int PlacePicker::BuildList(int level, const std::vector<std::string>& texts) {
    const int menu = menus_.BuildMenu(0, kLevels[level].column, kLevels[level].title,
                                      static_cast<int>(texts.size()), texts, kListStyle);
    if (menu < 0) return -1;
    menus_.Windows().WindowBottomLabel(menus_.MenuWindow(menu), "   More   ", textui::kCentred);
    DrawMoreArrows(menus_, menu, kLevels[level].column, level >= 1, level <= 1);
    return menu;
}

int PlacePicker::Run(int menu, int level, int start, const std::vector<std::string>& texts) {
    menus_.Keys().MouseState().ConfineMenuPointer(1, kLevels[level].column + 1,
                                                  static_cast<int>(texts.size()), texts);
    return menus_.RunMenu(menu, start);
}

void PlacePicker::PickPlace() {
    const std::vector<std::string> regions = RegionTexts();
    const int regionMenu = BuildList(0, regions);
    if (regionMenu < 0) return;
    const int regionCount = static_cast<int>(regions.size());
    int workRegion = locations_.selection.region;
    if (workRegion < 0 || workRegion >= regionCount) workRegion = 0;
    int workArea = locations_.selection.area;
    int workPlace = locations_.selection.place;
    bool firstUnfolding = true;
    auto highlighted = [&](int menu, int fallback) {
        const int current = menus_.At(menu).current;
        return current >= 0 ? current : fallback;
    };

    bool leave = false;
    while (!leave) {
        const int r =
            Run(regionMenu, 0,
                firstUnfolding ? textui::kPreselect + workRegion : textui::ArrowMode(workRegion),
                regions);
        workRegion = highlighted(regionMenu, workRegion);
        if (r == textui::kMenuEsc) break;
        if (r == textui::kMenuLeft) continue;

        const std::vector<std::string> areas = AreaTexts(workRegion);
        const int areaMenu = BuildList(1, areas);
        if (areaMenu < 0) break;
        const int areaCount = static_cast<int>(areas.size());
        if (workArea < 0 || workArea >= areaCount) workArea = 0;
        bool backToRegions = false;
        while (!leave && !backToRegions) {
            const int a =
                Run(areaMenu, 1,
                    firstUnfolding ? textui::kPreselect + workArea : textui::ArrowMode(workArea),
                    areas);
            firstUnfolding = false;
            workArea = highlighted(areaMenu, workArea);
            if (a == textui::kMenuEsc) {
                leave = true;
                break;
            }
            if (a == textui::kMenuLeft) {
                backToRegions = true;
                break;
            }
            const std::vector<std::string> names = PlaceTexts(workRegion, workArea);
            if (names.empty()) continue;  // nothing to pick: stay on the area list
            const int placeMenu = BuildList(2, names);
            if (placeMenu < 0) break;
            if (workPlace < 0 || workPlace >= static_cast<int>(names.size())) workPlace = 0;
            for (;;) {
                const int p = Run(placeMenu, 2, textui::ArrowMode(workPlace), names);
                workPlace = highlighted(placeMenu, workPlace);
                if (p == textui::kMenuRight) continue;
                if (p == textui::kMenuLeft) break;
                if (p >= 0) {
                    locations_.selection = {static_cast<std::int16_t>(workRegion),
                                            static_cast<std::int16_t>(workArea),
                                            static_cast<std::int16_t>(p)};
                    locations_.LoadCurrentPlace();
                }
                leave = true;
                break;
            }
            menus_.CloseMenu(placeMenu);
        }
        menus_.CloseMenu(areaMenu);
    }
    menus_.CloseMenu(regionMenu);
    if (drawStatusScreen_) drawStatusScreen_();
}

}  // namespace veruda::places
