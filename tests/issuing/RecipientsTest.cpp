// Recipient selection: the department hierarchy's ancestor names, the pickers' preselection and
// answers, and the display of the chosen recipients.
#include "IssuingFixture.h"

#include "issuing/DepartmentHierarchy.h"
#include "issuing/RecipientSelection.h"

namespace {

using namespace issuing_tests;
using issuing::DepartmentHierarchy;

TEST(DepartmentHierarchy, AncestorIsTheOneDirectlyBelowTheTopLevel) {
    // 10 top > 11 > 12 > 13; 14 top; 20's parent comes later in id order, so 20 and its child 22
    // stay outside; 21 names no department.
    const DepartmentHierarchy h({{10, "A", "总公司", "0"},
                                 {11, "B", "华东分公司", "A"},
                                 {12, "C", "销售部", "B"},
                                 {13, "D", "一组", "C"},
                                 {14, "E", "另一公司", "0"},
                                 {20, "F", "迟到部", "G"},
                                 {21, "H", "孤儿部", "missing"},
                                 {22, "I", "迟到部下级", "F"},
                                 {30, "G", "晚建部", "A"}});
    const std::vector<std::pair<long long, std::string>> cases{
        {10, ""}, {11, ""}, {12, "华东分公司"}, {13, "华东分公司"}, {14, ""},
        {20, ""}, {21, ""}, {22, ""},           {30, ""},           {99, ""}};
    for (const auto& [id, ancestor] : cases)
        EXPECT_EQ(h.上级部门名称(id), ancestor) << id;
}

TEST_F(Issuing, DepartmentsShowWithTheirSecondLevelAncestorAndStoreTheirCodes) {
    std::vector<std::string> preselections;
    auto picker = suite::services().添加人员;
    suite::services().添加人员 = [&](HostInt conn, const std::string& pre, const std::string& a,
                                     const std::string& b, const std::string& employee, int one, int zero,
                                     const std::string& title, const std::string& kind, int departments) {
        preselections.push_back(title + ":" + pre);
        EXPECT_EQ(employee, "0001");
        EXPECT_EQ(kind, "bm");
        return picker(conn, pre, a, b, employee, one, zero, title, kind, departments);
    };
    const auto& selection = issuing::recipientSelection();
    openEditor(1, [&](forms::Window& w) {
        auto& box = w.get<forms::Edit>("编辑框_接收部门");
        observer.answerDialog("添加人员", "3,5,4,");
        headless::click(w, "超级按钮_添加部门");
        EXPECT_EQ(box.text(), "华东分公司.销售部；空部门；财务部；");
        EXPECT_EQ(selection.接收部门列表, ",0301,0502,0102,");

        observer.answerDialog("添加人员", ""); // cancelled: everything stays
        headless::click(w, "超级按钮_添加部门");
        EXPECT_EQ(box.text(), "华东分公司.销售部；空部门；财务部；");
        EXPECT_EQ(selection.所选部门标识, (std::vector<std::string>{"3", "5", "4"}));
        EXPECT_EQ(selection.接收部门列表, ",0301,0502,0102,");

        observer.answerDialog("添加人员", "2,1,");
        headless::click(w, "超级按钮_添加部门");
        EXPECT_EQ(box.text(), "华东分公司；总公司；")
            << "a direct child and a top-level department show alone";
        headless::click(w, "超级按钮_退出");
    });
    EXPECT_EQ(preselections, (std::vector<std::string>{"选择部门:", "选择部门:3,5,4,", "选择部门:3,5,4,"}));
}

TEST_F(Issuing, PersonsShowByNameAndPreselectTheirPersonnelIds) {
    std::vector<std::string> preselections;
    auto picker = suite::services().添加人员;
    suite::services().添加人员 = [&](HostInt conn, const std::string& pre, const std::string& a,
                                     const std::string& b, const std::string& employee, int one, int zero,
                                     const std::string& title, const std::string& kind, int departments) {
        preselections.push_back(title + ":" + pre + ":" + std::to_string(departments));
        return picker(conn, pre, a, b, employee, one, zero, title, kind, departments);
    };
    const auto& selection = issuing::recipientSelection();
    openEditor(1, [&](forms::Window& w) {
        auto& box = w.get<forms::Edit>("编辑框_接收职工");
        observer.answerDialog("添加人员", "0004,0002,9999,");
        headless::click(w, "超级按钮_添加职工");
        EXPECT_EQ(box.text(), "赵六；王芳；；") << "an unknown number still counts, without a name";
        EXPECT_EQ(selection.接收职工列表, ",0004,0002,9999,");

        observer.answerDialog("添加人员", "");
        headless::click(w, "超级按钮_添加职工");
        EXPECT_EQ(box.text(), "赵六；王芳；；");
        EXPECT_EQ(selection.接收职工列表, ",0004,0002,9999,");
        headless::click(w, "超级按钮_退出");
    });
    EXPECT_EQ(preselections, (std::vector<std::string>{"选择人员::0", "选择人员:4,2,:0"}));
}

} // namespace
