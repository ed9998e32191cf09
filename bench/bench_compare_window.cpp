// Time to results in the Compare Solutions window: from pressing Compare until the results
// are drawn, for 99 variables × 500 factors against the same size, and the longest the
// window's thread went without serving its event loop meanwhile. Runs headless.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <cmath>
#include <random>

#include "ui/compare/compare_wnd.h"
#include "ui/compare/solution_pane.h"

namespace {

// A matrix as a spreadsheet copies it: a header of factor names, a row per variable with
// its name, three decimals, tab-separated.
QString MatrixText(int variables, int factors, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> loading(-0.9, 0.9);
  QString text;
  for (int f = 0; f < factors; ++f) text += QStringLiteral("\tF%1").arg(f + 1);
  text += QLatin1Char('\n');
  for (int v = 0; v < variables; ++v) {
    text += QStringLiteral("item %1").arg(v + 1);
    for (int f = 0; f < factors; ++f) text += QLatin1Char('\t') + QString::number(loading(random), 'f', 3);
    text += QLatin1Char('\n');
  }
  return text;
}

struct Window {
  tandelo::ui::CompareWnd window{tandelo::ui::WindowServices{}};

  Window(int variables, int factors) {
    QApplication::clipboard()->setText(MatrixText(variables, factors, 1));
    window.PaneA().PasteClipboard();
    QApplication::clipboard()->setText(MatrixText(variables, factors, 2));
    window.PaneB().PasteClipboard();
    window.findChild<QLineEdit*>(QStringLiteral("subjectsA"))->setText(QStringLiteral("300"));
    window.findChild<QLineEdit*>(QStringLiteral("subjectsB"))->setText(QStringLiteral("250"));
    window.resize(1120, 860);
    window.show();
    QApplication::processEvents();
  }

  // Presses Compare and returns once the results are drawn; `stall` gets the longest gap
  // between two turns of the event loop meanwhile, in milliseconds.
  void CompareAndDraw(double& stall) {
    QEventLoop loop;
    QObject::connect(&window, &tandelo::ui::CompareWnd::comparisonShown, &loop, &QEventLoop::quit);
    QElapsedTimer gap;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      stall = std::max(stall, static_cast<double>(gap.nsecsElapsed()) / 1e6);
      gap.restart();
    });
    gap.start();
    ticker.start();
    window.Compare();
    loop.exec();
    window.repaint();
    stall = std::max(stall, static_cast<double>(gap.nsecsElapsed()) / 1e6);
  }
};

void BM_PasteMatrix(benchmark::State& state) {
  const int factors = static_cast<int>(state.range(0));
  tandelo::ui::CompareWnd window{tandelo::ui::WindowServices{}};
  QApplication::clipboard()->setText(MatrixText(99, factors, 1));
  for (auto _ : state) {
    window.PaneA().PasteClipboard();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PasteMatrix)->ArgName("factors")->Arg(4)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompareToResultsDrawn(benchmark::State& state) {
  const int factors = static_cast<int>(state.range(0));
  Window w(99, factors);
  double stall = 0.0;
  for (auto _ : state) w.CompareAndDraw(stall);
  state.counters["longest_stall_ms"] = stall;
}
BENCHMARK(BM_CompareToResultsDrawn)
    ->ArgName("factors")
    ->Arg(4)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
