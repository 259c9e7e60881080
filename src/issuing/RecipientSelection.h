// The task editor's recipient selection: module-level values that live while the module is loaded,
// cleared at each opening of the editor and built up by the pickers.
#pragma once

#include <string>
#include <vector>

namespace issuing {

struct RecipientSelection {
    std::vector<std::string> 所选部门标识; // personmanage_sort ids (new), stored 类别编号 (modify)
    std::vector<std::string> 所选职工标识; // personnel_file ids (new), stored employee numbers (modify)
    std::vector<std::string> 所选职工编号; // employee numbers of the last non-empty person picker answer
    std::string 接收部门列表;              // id list of the departments' 类别编号
    std::string 接收职工列表;              // id list of the employees' numbers
};

// The selection of the loaded module (module/Module.cpp owns it).
RecipientSelection& recipientSelection();

// The picker's preselection: each id followed by ",".
std::string preselection(const std::vector<std::string>& ids);

// Applies a department picker answer (personmanage_sort ids): the ids and the list of their
// 类别编号. An empty answer changes nothing; false then.
bool applyDepartmentAnswer(RecipientSelection&, const std::string& answer);

// Applies a person picker answer (employee numbers) and rebuilds the employee values from the last
// non-empty answer; answers the text of the editor's employee box: each name followed by "；".
std::string applyPersonAnswer(RecipientSelection&, const std::string& answer);

} // namespace issuing
