/* The yardstick of the workbook export: a small C program that writes the same cells with
 * libxlsxwriter and nothing else. Each sheet comes from a CSV file (RFC 4180, as the export's
 * CSV output writes the same tables): a field that reads whole as a number is a number, any
 * other a text; the header row bold and frozen, each column as wide as its widest field,
 * landscape one page wide with the header repeated, an autofilter over the rows.
 *
 * Usage: xlsx_reference OUT.xlsx SHEET=FILE.csv ... */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xlsxwriter.h>

enum { kMaxColumns = 64, kMaxField = 4096 };

/* Reads one field into `field`; returns the character that ended it (',', '\n' or EOF). */
static int read_field(FILE* in, char* field) {
  size_t n = 0;
  int c = getc(in);
  int quoted = c == '"';
  if (quoted) c = getc(in);
  for (;; c = getc(in)) {
    if (c == EOF) break;
    if (quoted && c == '"') {
      c = getc(in);
      if (c != '"') quoted = 0;
    }
    if (!quoted && (c == ',' || c == '\n' || c == EOF)) break;
    if (!quoted && c == '\r') continue;
    if (n + 1 < kMaxField) field[n++] = (char)c;
  }
  field[n] = '\0';
  return c;
}

static int write_sheet(lxw_workbook* book, lxw_format* bold, const char* name, const char* path) {
  FILE* in = fopen(path, "rb");
  if (in == NULL) return perror(path), 1;
  lxw_worksheet* sheet = workbook_add_worksheet(book, name);
  double widths[kMaxColumns] = {0};
  char field[kMaxField];
  lxw_row_t row = 0;
  lxw_col_t col = 0, columns = 0;
  for (int end = 0; end != EOF;) {
    end = read_field(in, field);
    if (end == EOF && field[0] == '\0' && col == 0) break;
    char* rest = NULL;
    const double number = strtod(field, &rest);
    if (field[0] == '\0') {
    } else if (row > 0 && *rest == '\0') {
      worksheet_write_number(sheet, row, col, number, NULL);
    } else {
      worksheet_write_string(sheet, row, col, field, row == 0 ? bold : NULL);
    }
    if (col < kMaxColumns && strlen(field) + 1.0 > widths[col]) widths[col] = strlen(field) + 1.0;
    if (end == ',') {
      ++col;
    } else {
      if (col + 1 > columns) columns = col + 1;
      ++row;
      col = 0;
    }
  }
  fclose(in);
  worksheet_freeze_panes(sheet, 1, 0);
  for (lxw_col_t c = 0; c < columns && c < kMaxColumns; ++c) {
    worksheet_set_column(sheet, c, c, widths[c] < 6 ? 6 : widths[c] > 60 ? 60 : widths[c], NULL);
  }
  worksheet_set_landscape(sheet);
  worksheet_fit_to_pages(sheet, 1, 0);
  worksheet_repeat_rows(sheet, 0, 0);
  if (row > 1 && columns > 0) worksheet_autofilter(sheet, 0, 0, row - 1, columns - 1);
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) return fprintf(stderr, "usage: %s OUT.xlsx SHEET=FILE.csv ...\n", argv[0]), 2;
  lxw_workbook* book = workbook_new(argv[1]);
  if (book == NULL) return 1;
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    char* equals = strchr(argv[i], '=');
    if (equals == NULL) return fprintf(stderr, "%s: not SHEET=FILE.csv\n", argv[i]), 2;
    *equals = '\0';
    failed |= write_sheet(book, bold, argv[i], equals + 1);
  }
  return workbook_close(book) != LXW_NO_ERROR || failed;
}
