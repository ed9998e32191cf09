// A bootstrap of the congruence as both comparison windows show it, every text and the
// picture from the presentation layer: how the replicates were drawn, where their rotations
// started and the quantile rule; then for each group drawn again its replicates used and
// failed by kind, the picture of each factor's rc with its interval beside the verdict bands
// (light or dark with the window), each factor's and the whole congruence's interval with
// both verdicts, each variable's interval and the flagged loadings; the verdicts' note last.
#pragma once

#include <QScrollArea>
#include <memory>

#include "solutions/bootstrap_result.h"

class QLabel;
class QVBoxLayout;

namespace tandelo::ui {

class BootstrapView : public QScrollArea {
  Q_OBJECT
 public:
  explicit BootstrapView(QWidget* parent = nullptr);

  // Shows the bootstrap, or nothing (null).
  void Show(std::shared_ptr<const solutions::Bootstrap> bootstrap);
  const solutions::Bootstrap* Shown() const { return bootstrap_.get(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void fill();

  std::shared_ptr<const solutions::Bootstrap> bootstrap_;
  QWidget* page_ = nullptr;
};

}  // namespace tandelo::ui
