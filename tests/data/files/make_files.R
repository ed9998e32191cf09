# Writes the statistics packages' files the data tests read, and beside each a CSV of what
# haven reads back from it: the cases (user-missing SPSS codes read as NA, as
# read_sav(user_na = FALSE) gives them) and the value labels of each column.
#   Rscript make_files.R   (in this folder)
library(haven)

# Twelve cases: an id, a grouping column with value labels (one label, west, for a value no
# case has), two items with SPSS user-missing codes, a score with fractions and a
# system-missing value, and a text column with an empty cell and letters beyond ASCII.
region_values <- c(1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, NA)
region_labels <- c(north = 1, south = 2, east = 3, west = 4)
item1 <- c(1, 2, 8, 4, 5, 9, 2, 3, 4, 5, 1, 2)
item2 <- c(3, 90, 4, 97, 5, 1, 98.5, 2, 99, 3, 100, 4)
score <- c(2.5, -0.125, 0.001, 12345.678, NA, 1e-08, 3, 4.75, -2, 0, 1e+10, 0.3)
city <- c("Lyon", "", "S\u00e3o Paulo", "K\u00f6ln", "Oslo", "Lyon", "", "Bergen", "Lyon",
          "Oslo", "K\u00f6ln", "Turku")

spss <- data.frame(id = 1:12)
spss$region <- labelled_spss(region_values, labels = region_labels)
spss$item1 <- labelled_spss(item1, labels = c(refused = 8, unknown = 9), na_values = c(8, 9))
spss$item2 <- labelled_spss(item2, na_values = 90, na_range = c(97, 99))
spss$score <- score
spss$city <- city
write_sav(spss, "survey.sav")
write_sav(spss, "survey.zsav", compress = "zsav")

# Stata: integer value labels, a tagged missing value (.a) beside system-missing ones.
stata <- data.frame(id = 1:12)
stata$region <- labelled(region_values, labels = region_labels)
stata$item1 <- labelled(c(1, 2, tagged_na("a"), 4, 5, NA, 2, 3, 4, 5, 1, 2),
                        labels = c(low = 1, high = 5))
stata$score <- score
stata$city <- city
write_dta(stata, "survey.dta")

# SAS transport: numbers and texts, no value labels; names of at most 8 characters.
sas <- data.frame(id = 1:12, item1 = c(1, 2, NA, 4, 5, NA, 2, 3, 4, 5, 1, 2), score = score,
                  city = c("Lyon", "", "Paris", "Bonn", "Oslo", "Lyon", "", "Bergen", "Lyon",
                           "Oslo", "Bonn", "Turku"))
write_xpt(sas, "survey.xpt")
sas_written <- tryCatch({
  suppressWarnings(write_sas(sas, "survey.sas7bdat"))
  TRUE
}, error = function(e) FALSE)

# What haven reads back: the cases, with labelled columns as their numbers, and the labels.
write_read_back <- function(data, name) {
  cases <- as.data.frame(lapply(data, function(column) {
    if (is.character(column)) column else as.numeric(zap_labels(column))
  }))
  write.csv(cases, paste0(name, ".csv"), row.names = FALSE, na = "NA", fileEncoding = "UTF-8")
  labels <- do.call(rbind, lapply(names(data), function(column) {
    set <- attr(data[[column]], "labels")
    if (is.null(set) || is.character(set)) return(NULL)
    data.frame(column = column, value = as.numeric(unname(set)), label = names(set))
  }))
  if (is.null(labels)) labels <- data.frame(column = character(), value = numeric(), label = character())
  write.csv(labels, paste0(name, "_labels.csv"), row.names = FALSE, fileEncoding = "UTF-8")
}
write_read_back(read_sav("survey.sav", user_na = FALSE), "survey_sav")
write_read_back(read_sav("survey.zsav", user_na = FALSE), "survey_zsav")
write_read_back(read_dta("survey.dta"), "survey_dta")
write_read_back(read_xpt("survey.xpt"), "survey_xpt")
if (sas_written) write_read_back(read_sas("survey.sas7bdat"), "survey_sas7bdat")

writeLines(c(
  "The statistics packages' files of the data tests and, beside each, a CSV of what haven read",
  "back from it (survey_<format>.csv: the cases, user-missing codes as NA) with its value labels",
  "(survey_<format>_labels.csv), all written by make_files.R with:",
  R.version.string,
  paste("haven", packageVersion("haven")),
  if (sas_written) "write_sas wrote survey.sas7bdat." else
    "write_sas wrote no survey.sas7bdat; SAS data files are tested by their refusal only."),
  "README.txt")
