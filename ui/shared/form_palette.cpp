#include "ui/shared/form_palette.h"

namespace tandelo::ui {
namespace {

struct RoleColours {
  QPalette::ColorRole role;
  QColor normal;    // active and inactive windows alike
  QColor disabled;
};

// Light greys for buttons, frames and scroll bars, as Qt's own light Fusion palette has them.
constexpr QColor kButton(239, 239, 239);
constexpr QColor kSelection(48, 140, 198);

const RoleColours kColours[] = {
    {QPalette::Window, Qt::white, Qt::white},
    {QPalette::WindowText, Qt::black, DimmedTextColour()},
    {QPalette::Base, Qt::white, Qt::white},
    {QPalette::AlternateBase, QColor(247, 247, 247), QColor(247, 247, 247)},
    {QPalette::Text, Qt::black, DimmedTextColour()},
    {QPalette::PlaceholderText, DimmedTextColour(), DimmedTextColour()},
    {QPalette::Button, kButton, kButton},
    {QPalette::ButtonText, Qt::black, DimmedTextColour()},
    {QPalette::BrightText, Qt::white, Qt::white},
    {QPalette::Light, Qt::white, Qt::white},
    {QPalette::Midlight, QColor(202, 202, 202), QColor(202, 202, 202)},
    {QPalette::Mid, QColor(184, 184, 184), QColor(184, 184, 184)},
    {QPalette::Dark, QColor(159, 159, 159), QColor(190, 190, 190)},
    {QPalette::Shadow, QColor(117, 117, 117), QColor(175, 175, 175)},
    {QPalette::Highlight, kSelection, QColor(145, 145, 145)},
    {QPalette::HighlightedText, Qt::white, Qt::white},
    {QPalette::Link, QColor(0, 0, 238), DimmedTextColour()},
    {QPalette::LinkVisited, QColor(85, 26, 139), DimmedTextColour()},
    {QPalette::ToolTipBase, QColor(255, 255, 220), QColor(255, 255, 220)},
    {QPalette::ToolTipText, Qt::black, Qt::black},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    {QPalette::Accent, kSelection, QColor(145, 145, 145)},
#endif
};

}  // namespace

QPalette FormPalette() {
  QPalette palette;
  for (const RoleColours& colours : kColours) {
    palette.setColor(QPalette::Active, colours.role, colours.normal);
    palette.setColor(QPalette::Inactive, colours.role, colours.normal);
    palette.setColor(QPalette::Disabled, colours.role, colours.disabled);
  }
  return palette;
}

}  // namespace tandelo::ui
