#include "issuing/RecipientSelection.h"

#include "base/NameLookup.h"
#include "store/Store.h"

namespace issuing {

std::string preselection(const std::vector<std::string>& ids) {
    std::string text;
    for (const auto& id : ids)
        if (!id.empty()) text += id + ",";
    return text;
}

bool applyDepartmentAnswer(RecipientSelection& s, const std::string& answer) {
    if (answer.empty()) return false;
    using namespace store::personmanage_sort;
    s.所选部门标识 = store::splitIdList(answer);
    const auto codes = module::lookupRows(table, id, {类别编号}, s.所选部门标识);
    s.接收部门列表 = ",";
    for (const auto& department : s.所选部门标识)
        if (const auto found = codes.find(department); found != codes.end())
            s.接收部门列表 += found->second.front() + ",";
    return true;
}

std::string applyPersonAnswer(RecipientSelection& s, const std::string& answer) {
    if (!answer.empty()) s.所选职工编号 = store::splitIdList(answer);
    using namespace store::personnel_file;
    const auto rows = module::lookupRows(table, 员工编号, {姓名, id}, s.所选职工编号);
    s.接收职工列表 = ",";
    s.所选职工标识.clear();
    std::string display;
    for (const auto& number : s.所选职工编号) {
        const auto found = rows.find(number);
        const bool known = found != rows.end();
        display += (known ? found->second[0] : std::string()) + "；";
        s.接收职工列表 += number + ",";
        s.所选职工标识.push_back(known ? found->second[1] : std::string());
    }
    return display;
}

} // namespace issuing
