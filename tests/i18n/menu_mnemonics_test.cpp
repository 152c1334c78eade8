// The mnemonics of every menu of the editor, in every language with a
// catalog: two items of one menu never share a mnemonic (case does not
// count), and an item that has one in English keeps one.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/string.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>

#include "app/editor_app.h"
#include "ui/action_table.h"
#include "ui/level_overview.h"

namespace {

// One menu: its name for the messages and its labels (English, UTF-8).
struct Menu {
    std::string name;
    std::vector<const char*> labels;
};

std::vector<Menu> EditorMenus()
{
    const ActionMenu bar[] = {ActionMenu::File,  ActionMenu::Edit,  ActionMenu::View,
                              ActionMenu::Level, ActionMenu::Tools, ActionMenu::Help};
    std::vector<Menu> menus;
    Menu titles{"the menu bar", {}};
    for (const ActionMenu menu : bar) {
        titles.labels.push_back(ActionMenuTitle(menu));
        Menu items{ActionMenuTitle(menu), {}};
        for (const Action& action : ActionTable()) {
            if (action.menu == menu)
                items.labels.push_back(action.label);
        }
        menus.push_back(items);
    }
    menus.push_back(titles);
    menus.push_back({"the overview's level menu", LevelOverview::LevelMenuLabels()});
    return menus;
}

// The mnemonic of a label, lower case: the character after a single '&';
// 0 when there is none.
wxUniChar Mnemonic(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return wxString(label[i + 1]).Lower()[0];
    }
    return 0;
}

// The problems of `menus` in the translations `catalog` (null: English),
// one line each.
std::vector<std::string> MnemonicProblems(const std::vector<Menu>& menus,
                                          const wxTranslations* catalog)
{
    std::vector<std::string> problems;
    for (const Menu& menu : menus) {
        std::map<wxUniChar, wxString> taken;
        for (const char* label : menu.labels) {
            const wxString english = wxString::FromUTF8(label);
            const wxString* found =
                catalog != nullptr ? catalog->GetTranslatedString(english, "pitmaze") : nullptr;
            const wxString shown = found != nullptr ? *found : english;
            const wxUniChar key = Mnemonic(shown);
            if (key == 0) {
                if (Mnemonic(english) != 0)
                    problems.push_back(menu.name + ": \"" + std::string(shown.utf8_str())
                                       + "\" has lost its mnemonic");
                continue;
            }
            const auto [at, added] = taken.emplace(key, shown);
            if (!added)
                problems.push_back(menu.name + ": \"" + std::string(at->second.utf8_str())
                                   + "\" and \"" + std::string(shown.utf8_str())
                                   + "\" share their mnemonic");
        }
    }
    return problems;
}

TEST(MenuMnemonicsTest, EnglishMenusHaveUniqueMnemonics)
{
    EXPECT_EQ(MnemonicProblems(EditorMenus(), nullptr), std::vector<std::string>());
}

TEST(MenuMnemonicsTest, EachCatalogKeepsTheMnemonicsOfEachMenuUnique)
{
    const std::vector<Menu> menus = EditorMenus();
    wxStringTokenizer languages(PITMAZE_LANGUAGES, ",");
    while (languages.HasMoreTokens()) {
        const wxString language = languages.GetNextToken();
        SCOPED_TRACE(std::string(language.utf8_str()));
        wxTranslations catalog;
        catalog.SetLanguage(language);
        ASSERT_TRUE(catalog.AddCatalog("pitmaze")) << "no catalog in " << PITMAZE_LOCALE_DIR;
        EXPECT_EQ(MnemonicProblems(menus, &catalog), std::vector<std::string>());
    }
}

// The checker itself: a catalog that puts two items on one key is caught.
TEST(MenuMnemonicsTest, ASharedMnemonicIsFound)
{
    const std::vector<Menu> menus = {{"a menu", {"&Open", "&Save", "E&xit"}}};
    EXPECT_EQ(MnemonicProblems(menus, nullptr).size(), 0U);
    const std::vector<Menu> clash = {{"a menu", {"&Open", "&Save", "&s&&o"}}};
    EXPECT_EQ(MnemonicProblems(clash, nullptr),
              std::vector<std::string>{"a menu: \"&Save\" and \"&s&&o\" share their mnemonic"});
    const std::vector<Menu> doubled = {{"a menu", {"&Open", "A && B &open"}}};
    EXPECT_EQ(MnemonicProblems(doubled, nullptr).size(), 1U);
}

}  // namespace

// The GUI library's commands reach the application through this; no test
// here calls one.
EditorApp& wxGetApp()
{
    return *static_cast<EditorApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(PITMAZE_LOCALE_DIR);
    return RUN_ALL_TESTS();
}
