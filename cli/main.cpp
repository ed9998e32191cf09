// tandelo-calc: the window's Calculate command for scripts and reproducible analyses.
#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/compare_command.h"
#include "cli/descriptor_sink.h"
#include "cli/efa_command.h"
#include "cli/groups_command.h"
#include "cli/rotate_command.h"
#include "cli/single_pair.h"
#include "cli/usage_error.h"
#include "tandelo_version.h"

namespace {

constexpr const char* kProgramName = "tandelo-calc";

constexpr const char* kDescription =
    "Compares one factor across two samples: coefficient of congruence rc, chi-square "
    "goodness of fit with its p level, and salient variable similarity index s. Each TEXT "
    "is taken exactly as typed into the window's field of that name.";

constexpr const char* kFooter =
    "Output:\n"
    "  Without --json, each message goes to standard error as it arises, then the results\n"
    "  to standard output: \"unchanged\" where the calculation leaves a field alone,\n"
    "  \"(empty)\" where it empties it.\n"
    "  With --json, standard output holds one JSON object\n"
    "    {\"messages\": [...], \"ended\": true|false, \"fields\": {\"rOutFld\": ..., \"ChiOutFld\": ...,\n"
    "     \"pOutFld\": ..., \"sOutFld\": ..., \"InputFld1\": ..., \"InputFld2\": ...}}\n"
    "  with null for a field left alone; the messages appear only there, not on standard error.\n"
    "  Bytes of a loading file that are not valid UTF-8 are replaced by U+FFFD in the JSON.\n"
    "Exit status:\n"
    "  0  the calculation ran to the end (messages about accuracy or zero loadings included)\n"
    "  1  a check of the input ended the calculation; every field is unchanged\n"
    "  2  usage error (bad option, missing or unreadable file); nothing on standard output\n"
    "  3  standard output could not be written (a full disk: one line on standard error; a\n"
    "     closed pipe: quietly)\n"
    "Example:\n"
    "  tandelo-calc --variables 5 --subjects1 100 --subjects2 100 --salience .30 \\\n"
    "               --factor1 f1.txt --factor2 f2.txt";

int ReportUsageError(std::string problem) {
  // One line, whatever the parser's message holds.
  for (char& c : problem) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << kProgramName << ": " << problem << '\n';
  return tandelo::cli::kUsageError;
}

// The parser reads "--salience=" as an option still waiting for its value and would take the
// next argument in its place. Split it, so that the empty text the user wrote is the value.
// The parser wants the arguments in reverse order, without the program name.
std::vector<std::string> ReversedArguments(int argc, char** argv) {
  std::vector<std::string> reversed;
  for (int i = argc - 1; i >= 1; --i) {
    std::string argument = argv[i];
    const bool emptyAssignment = argument.starts_with("--") && argument.size() > 3 &&
                                 argument.find('=') == argument.size() - 1;
    if (emptyAssignment) {
      argument.pop_back();
      reversed.emplace_back();
    }
    reversed.push_back(std::move(argument));
  }
  return reversed;
}

// An option of the single-pair calculation given with a subcommand would be silently ignored.
void RefuseSinglePairOptions(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() > 0) {
      throw tandelo::cli::UsageError(option->get_name() + " belongs to the single-pair calculation, not to " +
                                       app.get_subcommands().front()->get_name());
    }
  }
}

// The comparison reads, computes and writes in stages, each freeing blocks of megabytes the
// next could use. By default glibc maps every large block afresh and returns it on free, so
// each stage pays again for touching new pages; keeping large blocks in the heap reuses them.
void ReuseFreedMemory() {
#if defined(__GLIBC__)
  constexpr int kLargestMappedOnItsOwn = 256 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestMappedOnItsOwn);
  mallopt(M_TRIM_THRESHOLD, kLargestMappedOnItsOwn);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  ReuseFreedMemory();
  // A reader that goes away (| head) shows up as a failed write, handled below, rather
  // than as a signal that ends the program with no say.
  std::signal(SIGPIPE, SIG_IGN);
  CLI::App app{kDescription, kProgramName};
  app.set_version_flag("--version", tandelo::version::kShort);
  app.footer(kFooter);
  const tandelo::cli::SinglePairCommand singlePair(app);
  const tandelo::cli::CompareCommand compare(app);
  const tandelo::cli::GroupsCommand groups(app);
  const tandelo::cli::RotateCommand rotate(app);
  const tandelo::cli::EfaCommand efa(app);
  const tandelo::cli::ParallelCommand parallel(app);
  app.require_subcommand(0, 1);
  try {
    std::vector<std::string> arguments = ReversedArguments(argc, argv);
    app.parse(arguments);
    if (!compare.Chosen() && !groups.Chosen() && !rotate.Chosen() && !efa.Chosen() && !parallel.Chosen()) {
      return singlePair.Run();
    }
    RefuseSinglePairOptions(app);
    if (rotate.Chosen()) return rotate.Run();
    if (efa.Chosen()) return efa.Run();
    if (parallel.Chosen()) return parallel.Run();
    return compare.Chosen() ? compare.Run() : groups.Run();
  } catch (const CLI::Success& request) {  // --help and --version
    return app.exit(request);
  } catch (const CLI::ParseError& error) {
    return ReportUsageError(error.what());
  } catch (const tandelo::cli::UsageError& error) {
    return ReportUsageError(error.what());
  } catch (const tandelo::cli::WriteError& error) {
    if (!error.ReaderGone()) std::cerr << kProgramName << ": " << error.what() << '\n';
    return tandelo::cli::kWriteFailed;
  }
}
