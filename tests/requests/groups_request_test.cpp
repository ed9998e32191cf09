// Many groups' request read from the settings' texts and each group's label and subjects,
// by the rules the command line and the Compare Groups window share.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "requests/groups_request.h"

namespace tandelo::requests {
namespace {

const std::vector<GroupTexts> kTwoGroups = {{"men", "919"}, {"women", ""}};

TEST(ReadGroupsRequest, ReadsTheSettingsAndEachGroup) {
  const auto read = ReadGroupsRequest({{"target", "women"}, {"cutoff", "0,3"}, {"flagThreshold", ".2"},
                                       {"permutations", "99"}, {"seed", "7"}, {"threads", "2"}},
                                      kTwoGroups, Naming::Label);
  ASSERT_TRUE(std::holds_alternative<GroupsRequest>(read)) << std::get<RequestFault>(read).message;
  const GroupsRequest& request = std::get<GroupsRequest>(read);
  EXPECT_EQ(request.settings.target, "women");
  EXPECT_EQ(request.settings.cutoff, 0.3);
  EXPECT_EQ(request.settings.flagThreshold, 0.2);
  EXPECT_EQ(request.settings.permutations, 99u);
  EXPECT_EQ(request.settings.seed, 7u);
  EXPECT_EQ(request.settings.threads, 2u);
  EXPECT_EQ(request.labels, (std::vector<std::string>{"men", "women"}));
  EXPECT_EQ(request.subjects, (std::vector<std::int64_t>{919, 0}));
}

TEST(ReadGroupsRequest, DefaultsAreTheLibrarysDefaults) {
  const auto read = ReadGroupsRequest({}, kTwoGroups, Naming::Flag);
  const solutions::GroupSettings defaults;
  const GroupsRequest& request = std::get<GroupsRequest>(read);
  EXPECT_EQ(request.settings.target, "");  // the consensus
  EXPECT_EQ(request.settings.cutoff, defaults.cutoff);
  EXPECT_EQ(request.settings.flagThreshold, defaults.flagThreshold);
  EXPECT_EQ(request.settings.seed, defaults.seed);
  EXPECT_EQ(request.settings.permutations, 0u);
}

struct GroupsFault {
  const char* name;
  RequestTexts texts;
  std::vector<GroupTexts> groups;
  const char* key;
  const char* flagMessage;   // as the command line says it
  const char* labelMessage;  // as the window and the page say it
};

class GroupsFaultTest : public testing::TestWithParam<GroupsFault> {};

TEST_P(GroupsFaultTest, NamesTheFieldAsEachFrontEndNamesIt) {
  const GroupsFault& c = GetParam();
  for (const Naming naming : {Naming::Flag, Naming::Label}) {
    const auto read = ReadGroupsRequest(c.texts, c.groups, naming);
    ASSERT_TRUE(std::holds_alternative<RequestFault>(read));
    const RequestFault& fault = std::get<RequestFault>(read);
    EXPECT_EQ(fault.key, c.key);
    EXPECT_EQ(fault.message, naming == Naming::Flag ? c.flagMessage : c.labelMessage);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GroupsFaultTest,
    testing::Values(
        GroupsFault{"ThresholdInWords", {{"flagThreshold", "ten"}}, kTwoGroups, "flagThreshold",
                    "--flag-threshold: 'ten' is not a number of 0 or more; enter one such as .10",
                    "Flag threshold: 'ten' is not a number of 0 or more; enter one such as .10"},
        GroupsFault{"NegativeThreshold", {{"flagThreshold", "-.1"}}, kTwoGroups, "flagThreshold",
                    "--flag-threshold: '-.1' is not a number of 0 or more; enter one such as .10",
                    "Flag threshold: '-.1' is not a number of 0 or more; enter one such as .10"},
        GroupsFault{"SubjectsOfAGroup", {}, {{"men", "12.5"}, {"women", ""}}, "subjects",
                    "--subjects of 'men': '12.5' is not a whole number; enter the number of subjects, or nothing to "
                    "skip the chi-square",
                    "Subjects of 'men': '12.5' is not a whole number; enter the number of subjects, or nothing to "
                    "skip the chi-square"},
        // A label pasted with a line break still names its group on the message's one line.
        GroupsFault{"SubjectsOfAGroupLabelledOnTwoLines", {}, {{"men\nover 60", "many"}, {"women", ""}}, "subjects",
                    "--subjects of 'men over 60': 'many' is not a whole number; enter the number of subjects, or "
                    "nothing to skip the chi-square",
                    "Subjects of 'men over 60': 'many' is not a whole number; enter the number of subjects, or "
                    "nothing to skip the chi-square"},
        GroupsFault{"TheConsensusAsALabel", {}, {{"men", ""}, {"consensus", ""}}, "labels",
                    "--labels of group 2: 'consensus' is the name of the consensus target; give another label",
                    "Label of group 2: 'consensus' is the name of the consensus target; give another label"},
        GroupsFault{"AnEmptyLabel", {}, {{"", ""}, {"women", ""}}, "labels",
                    "--labels of group 1: a label is empty; give every group a label",
                    "Label of group 1: a label is empty; give every group a label"},
        GroupsFault{"ThreadsInWords", {{"threads", "all"}}, kTwoGroups, "threads",
                    "--threads: 'all' is not a whole number; enter a number of threads, or 0 for every core",
                    "Threads: 'all' is not a whole number; enter a number of threads, or 0 for every core"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandelo::requests
