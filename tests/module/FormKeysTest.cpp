// Every window of the module as the keyboard model and a screen reader meet its table: each control
// the focus can reach has a name of its own, the default and cancel buttons are buttons of the form,
// and no key stands for two buttons.
#include "forms/Keyboard.h"
#include "issuing/IssuedTaskForm.h"
#include "issuing/SeriesEditorForm.h"
#include "issuing/SeriesListForm.h"
#include "issuing/TaskEditorForm.h"
#include "printing/FormulaForm.h"
#include "printing/PrintSettingsForm.h"
#include "reading/HistoryForm.h"
#include "reading/LetterForm.h"
#include "reading/TaskReviewForm.h"
#include "supervision/ProgressForm.h"
#include "supervision/StatisticsForm.h"
#include "supervision/UrgeForm.h"
#include "taskcentre/TaskCentreForm.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using forms::ControlSpec;
using forms::FormSpec;
using forms::Kind;

const ControlSpec* find(const FormSpec& form, const std::string& name) {
    for (const ControlSpec& c : form.controls)
        if (c.name == name) return &c;
    return nullptr;
}

bool isPushButton(const ControlSpec* c) {
    return c && (c->kind == Kind::Button || c->kind == Kind::ImageButton);
}

} // namespace

TEST(FormKeys, EveryWindowNamesItsControlsOnceAndDeclaresButtonsItHas) {
    const std::vector<const FormSpec*> forms{
        &taskcentre::任务中心窗体(),    &reading::taskReviewForm(),          &reading::letterForm(),
        &reading::historyForm(),        &issuing::taskEditorForm(),          &issuing::issuedTaskForm(),
        &printing::printSettingsForm(), &printing::formulaForm(false),       &issuing::seriesListForm(),
        &issuing::seriesEditorForm(),   &supervision::progressForm(),        &supervision::urgeForm(),
        &supervision::statisticsForm(), &supervision::statisticsDetailForm()};
    for (const FormSpec* form : forms) {
        SCOPED_TRACE(form->name);
        std::map<std::string, std::string> byName, byKey;
        for (const ControlSpec& c : form->controls) {
            if (!c.shortcut.empty()) {
                EXPECT_TRUE(forms::keyboard::parse(c.shortcut)) << c.name << ": " << c.shortcut;
                const auto [other, fresh] = byKey.emplace(c.shortcut, c.name);
                EXPECT_TRUE(fresh) << c.shortcut << " stands for " << other->second << " and " << c.name;
            }
            // Controls the program never shows (the nine graphic buttons, design-only ones) are left out.
            if (!forms::keyboard::takesFocus(c.kind) || (c.options & forms::Hidden) ||
                c.kind == Kind::GraphicButton)
                continue;
            const std::string name = forms::keyboard::accessibleName(*form, c);
            EXPECT_FALSE(name.empty()) << c.name << " has no name";
            const auto [other, fresh] = byName.emplace(name, c.name);
            EXPECT_TRUE(fresh) << other->second << " and " << c.name << " are both called " << name;
        }
        for (const std::string& name : form->defaultButtons)
            EXPECT_TRUE(isPushButton(find(*form, name))) << name;
        EXPECT_TRUE(form->cancelButton.empty() || isPushButton(find(*form, form->cancelButton)));
    }
}

TEST(FormKeys, LabelsNameTheControlsBesideOrBelowThem) {
    const auto named = [](const FormSpec& form, const std::string& control) {
        return forms::keyboard::accessibleName(form, *find(form, control));
    };
    EXPECT_EQ(named(taskcentre::任务中心窗体(), "编辑框_查询"), "查询条件");
    EXPECT_EQ(named(taskcentre::任务中心窗体(), "树型框1"), "任务管理");
    EXPECT_EQ(named(taskcentre::任务中心窗体(), "超级列表框_总列表"), "状态列表");
    EXPECT_EQ(named(issuing::taskEditorForm(), "超级按钮_添加部门"), "接收部门 添加");
    EXPECT_EQ(named(issuing::taskEditorForm(), "超级按钮_添加职工"), "接收职工 添加");
    EXPECT_EQ(named(reading::letterForm(), "编辑框_内容"), "内容");
    EXPECT_EQ(named(printing::printSettingsForm(), "统计列全选"), "合计/统计行 全选");
    EXPECT_EQ(named(printing::printSettingsForm(), "显示列表框"), "打印列");
}
