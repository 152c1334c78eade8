#include "ui/action_bars.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "ui/action_table.h"

wxMenuBar* MakeActionMenuBar(wxMenu** recentMenu)
{
    const ActionMenu menus[] = {ActionMenu::File,  ActionMenu::Edit,  ActionMenu::View,
                                ActionMenu::Level, ActionMenu::Tools, ActionMenu::Help};
    wxMenuBar* menuBar = new wxMenuBar;
    for (const ActionMenu shown : menus) {
        wxMenu* menu = new wxMenu;
        for (const Action& action : ActionTable()) {
            if (action.menu != shown)
                continue;
            if (action.separatorBefore)
                menu->AppendSeparator();
            const wxString label = ActionMenuLabel(action);
            switch (action.item) {
            case ActionItem::Normal:
                menu->Append(action.id, label);
                break;
            case ActionItem::Check:
                menu->AppendCheckItem(action.id, label);
                break;
            case ActionItem::Radio:
                menu->AppendRadioItem(action.id, label);
                break;
            case ActionItem::RecentFiles:
                *recentMenu = new wxMenu;
                menu->AppendSubMenu(*recentMenu, label);
                break;
            }
        }
        menuBar->Append(menu, ActionText(ActionMenuTitle(shown)));
    }
    return menuBar;
}

void FillActionToolBar(wxToolBar* bar)
{
    int lastGroup = -1;
    for (int group = 0; group <= 1; ++group) {
        for (const Action& action : ActionTable()) {
            if (action.toolBarGroup != group)
                continue;
            if (lastGroup >= 0 && lastGroup != group)
                bar->AddSeparator();
            lastGroup = group;
            bar->AddTool(action.id, ActionToolName(action), action.toolIcon(), wxBitmapBundle(),
                         action.item == ActionItem::Radio ? wxITEM_RADIO : wxITEM_NORMAL,
                         ActionToolTip(action));
        }
    }
    bar->Realize();
}
