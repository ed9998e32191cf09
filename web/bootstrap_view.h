// A bootstrap of the congruence as the page shows it, made of the presentation layer's
// sentences, tables and picture: what the replicates were and where they started, the
// quantile rule, and for each group drawn again its intervals as tables and as pictures.
#pragma once

#include "solutions/bootstrap_result.h"
#include "web/json_text.h"

namespace tandelo::web {

// {"replicates", "starts", "quantile", "note" (sentences), "groups": [{"title", "used",
// "factors", "variables", "flagged" (tables as TableJson draws them, each with its "caption";
// the flagged loadings' ends ": none" when no loading is flagged), "described" (each picture
// row in words), "pictureLight", "pictureDark" (SVG)}]}.
Json BootstrapViewJson(const solutions::Bootstrap& bootstrap);

}  // namespace tandelo::web
