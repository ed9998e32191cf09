#include "ui/compare/form_palette.h"

#include <QWidget>

namespace tandelo::ui {

QPalette BlackOnWhitePalette() {
  const QColor white(Qt::white);
  const QColor black(Qt::black);
  const QColor grey(112, 112, 112);
  QPalette palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor text = disabled ? grey : black;
    palette.setColor(group, QPalette::Window, white);
    palette.setColor(group, QPalette::Base, white);
    palette.setColor(group, QPalette::AlternateBase, QColor(244, 244, 244));
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::ButtonText, text);
    palette.setColor(group, QPalette::Button, QColor(238, 238, 238));
    palette.setColor(group, QPalette::PlaceholderText, grey);
    palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(group, QPalette::ToolTipText, black);
    palette.setColor(group, QPalette::Highlight, disabled ? QColor(200, 200, 200) : QColor(38, 93, 186));
    palette.setColor(group, QPalette::HighlightedText, disabled ? black : white);
    palette.setColor(group, QPalette::Link, QColor(26, 90, 221));
    palette.setColor(group, QPalette::BrightText, white);
    palette.setColor(group, QPalette::Light, white);
    palette.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(group, QPalette::Dark, QColor(120, 120, 120));
    palette.setColor(group, QPalette::Shadow, QColor(60, 60, 60));
  }
  return palette;
}

void UseBlackOnWhite(QWidget& window) {
  window.setPalette(BlackOnWhitePalette());
  window.setAutoFillBackground(true);
}

}  // namespace tandelo::ui
