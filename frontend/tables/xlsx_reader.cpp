#include "frontend/tables/xlsx_reader.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace frontend {

namespace {

// Far above any chart's workbook, far below what would strain memory.
constexpr zip_uint64_t kMaxPartBytes = 64u << 20;
constexpr int kMaxColumn = 16384;  // XFD
constexpr long kMaxRow = 1048576;

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

// ---- the zip package ----

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

class ZipArchive {
 public:
  explicit ZipArchive(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.empty()) throw XlsxError("not an xlsx workbook: an empty file");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
      if (source != nullptr) zip_source_free(source);
      const std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      throw XlsxError("not an xlsx workbook: not a zip archive (" + reason + ")");
    }
    zip_error_fini(&error);
    archive_.reset(archive);
  }

  // The part's bytes; nullopt when the package has no such part.
  std::optional<std::string> read(const std::string& part) const {
    zip_t* archive = archive_.get();
    const zip_int64_t index = zip_name_locate(archive, part.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
      throw XlsxError(part + ": " + zip_strerror(archive));
    }
    if (stat.size > kMaxPartBytes) throw XlsxError(part + ": larger than a workbook part may be");
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!file) throw XlsxError(part + ": " + zip_strerror(archive));
    std::string content(static_cast<size_t>(stat.size), '\0');
    const zip_int64_t got = zip_fread(file.get(), content.data(), content.size());
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
      throw XlsxError(part + ": " + zip_file_strerror(file.get()));
    }
    return content;
  }

  std::string read_required(const std::string& part) const {
    std::optional<std::string> content = read(part);
    if (!content) throw XlsxError("not an xlsx workbook: no part " + part);
    return std::move(*content);
  }

 private:
  std::string bytes_;  // the buffer the archive reads from
  std::unique_ptr<zip_t, ZipCloser> archive_;
};

// ---- XML ----

using Attributes = const XML_Char**;

// The local part of an element or attribute name ("r:id" -> "id").
std::string_view local_name(const XML_Char* name) {
  std::string_view full(name);
  const size_t colon = full.find(':');
  return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// The value of the attribute with this local name; nullopt when absent.
std::optional<std::string_view> attribute(Attributes attributes, std::string_view name) {
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    if (local_name(attributes[i]) == name) return std::string_view(attributes[i + 1]);
  }
  return std::nullopt;
}

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void start(std::string_view element, Attributes attributes) = 0;
  virtual void end(std::string_view element) = 0;
  virtual void text(std::string_view) {}
  // A fault found by the handler, reported once parsing stops.
  std::optional<std::string> fault;
};

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Parses a whole part, handing its elements and texts to `handler`. A document type
// declaration stops the parse: workbook parts never have one.
void parse_xml(const std::string& xml, const std::string& part, XmlHandler& handler) {
  std::unique_ptr<XML_ParserStruct, ParserFree> owner(XML_ParserCreate("UTF-8"));
  if (!owner) throw XlsxError(part + ": out of memory");
  XML_Parser parser = owner.get();
  struct Context {
    XML_Parser parser;
    XmlHandler* handler;
    bool doctype = false;
  } context{parser, &handler};
  XML_SetUserData(parser, &context);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Context*>(data)->handler->start(local_name(name), attributes);
      },
      [](void* data, const XML_Char* name) { static_cast<Context*>(data)->handler->end(local_name(name)); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    static_cast<Context*>(data)->handler->text(std::string_view(text, static_cast<size_t>(length)));
  });
  XML_SetStartDoctypeDeclHandler(parser,
                                 [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                                   auto* c = static_cast<Context*>(data);
                                   c->doctype = true;
                                   XML_StopParser(c->parser, XML_FALSE);
                                 });
  if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_ERROR) {
    if (context.doctype) throw XlsxError(part + ": a document type declaration, which workbooks never have");
    throw XlsxError(part + ": malformed XML at line " + std::to_string(XML_GetCurrentLineNumber(parser)) +
                    ": " + XML_ErrorString(XML_GetErrorCode(parser)));
  }
  if (handler.fault) throw XlsxError(part + ": " + *handler.fault);
}

void append_utf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Text with the workbook's escapes of characters XML cannot hold (_xHHHH_, a UTF-16 code
// unit) decoded; an escaped surrogate is left as it stands.
std::string unescaped(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    unsigned code = 0;
    if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_') {
      const auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
      if (error == std::errc() && end == text.data() + i + 6 && (code < 0xD800 || code > 0xDFFF)) {
        append_utf8(out, code);
        i += 7;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// Collects the texts of <t> elements inside a string item (<si> or <is>), runs included,
// phonetic runs (<rPh>) left out.
class StringItem {
 public:
  void start(std::string_view element) {
    if (element == "rPh") ++phonetic_;
    if (element == "t" && phonetic_ == 0) in_text_ = true;
  }
  void end(std::string_view element) {
    if (element == "rPh") --phonetic_;
    if (element == "t") in_text_ = false;
  }
  void text(std::string_view data) {
    if (in_text_) text_ += data;
  }
  std::string take() {
    std::string out = unescaped(text_);
    text_.clear();
    return out;
  }

 private:
  std::string text_;
  int phonetic_ = 0;
  bool in_text_ = false;
};

class SharedStrings : public XmlHandler {
 public:
  void start(std::string_view element, Attributes) override {
    if (element == "si") in_item_ = true;
    if (in_item_) item_.start(element);
  }
  void end(std::string_view element) override {
    if (!in_item_) return;
    item_.end(element);
    if (element == "si") {
      strings.push_back(item_.take());
      in_item_ = false;
    }
  }
  void text(std::string_view data) override {
    if (in_item_) item_.text(data);
  }
  std::vector<std::string> strings;

 private:
  StringItem item_;
  bool in_item_ = false;
};

struct SheetEntry {
  std::string name;
  std::string relation;
};

class WorkbookSheets : public XmlHandler {
 public:
  void start(std::string_view element, Attributes attributes) override {
    if (element != "sheet") return;
    const auto name = attribute(attributes, "name");
    const auto id = attribute(attributes, "id");
    if (!name || !id) {
      fault = "a sheet without its name or relationship";
      return;
    }
    sheets.push_back({std::string(*name), std::string(*id)});
  }
  void end(std::string_view) override {}
  std::vector<SheetEntry> sheets;
};

struct Relationship {
  std::string type;
  std::string target;
};

class Relationships : public XmlHandler {
 public:
  void start(std::string_view element, Attributes attributes) override {
    if (element != "Relationship") return;
    const auto id = attribute(attributes, "Id");
    const auto target = attribute(attributes, "Target");
    if (!id || !target) return;
    const auto type = attribute(attributes, "Type");
    by_id[std::string(*id)] = {std::string(type.value_or("")), std::string(*target)};
  }
  void end(std::string_view) override {}
  // The target of the first relationship whose type ends with `kind`.
  std::optional<std::string> of_type(std::string_view kind) const {
    for (const auto& [id, relation] : by_id) {
      if (relation.type.size() >= kind.size() &&
          relation.type.compare(relation.type.size() - kind.size(), kind.size(), kind) == 0) {
        return relation.target;
      }
    }
    return std::nullopt;
  }
  std::map<std::string, Relationship> by_id;
};

// A relationship's target as a part name: relative to the folder of the part that names
// it, or absolute from the package root; "." and ".." resolved.
std::string resolve_target(const std::string& source_part, const std::string& target) {
  std::vector<std::string> segments;
  std::string path = target;
  if (!target.empty() && target.front() == '/') {
    path = target.substr(1);
  } else {
    const size_t slash = source_part.rfind('/');
    if (slash != std::string::npos) path = source_part.substr(0, slash + 1) + target;
  }
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string segment = path.substr(start, slash - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string& segment : segments) out += (out.empty() ? "" : "/") + segment;
  return out;
}

// The relationships part of a part: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
std::string relationships_part(const std::string& part) {
  const size_t slash = part.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  return folder + "_rels/" + file + ".rels";
}

Relationships read_relationships(const ZipArchive& zip, const std::string& part) {
  Relationships relationships;
  const std::string name = relationships_part(part);
  if (std::optional<std::string> xml = zip.read(name)) parse_xml(*xml, name, relationships);
  return relationships;
}

// "G14" -> row 14, column 7; nullopt for anything that is not a reference within the
// sheet's bounds.
std::optional<std::pair<long, int>> parse_reference(std::string_view reference) {
  size_t i = 0;
  long column = 0;
  while (i < reference.size() && i < 3 && reference[i] >= 'A' && reference[i] <= 'Z') {
    column = column * 26 + (reference[i++] - 'A' + 1);
  }
  if (i == 0 || column > kMaxColumn || i == reference.size()) return std::nullopt;
  long row = 0;
  const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), row);
  if (error != std::errc() || end != reference.data() + reference.size() || row < 1 || row > kMaxRow ||
      reference[i] == '+' || reference[i] == '-') {
    return std::nullopt;
  }
  return std::pair{row, static_cast<int>(column)};
}

// The cells of a worksheet part: each <c> with its value in <v> or its inline string.
class SheetCells : public XmlHandler {
 public:
  SheetCells(const std::vector<std::string>& shared, std::string sheet)
      : shared_(shared), sheet_(std::move(sheet)) {}

  void start(std::string_view element, Attributes attributes) override {
    if (fault) return;
    if (element == "row") {
      start_row(attributes);
    } else if (element == "c") {
      start_cell(attributes);
    } else if (in_cell_ && element == "v") {
      in_value_ = true;
    } else if (in_cell_ && element == "is") {
      in_inline_ = true;
    }
    if (in_inline_) inline_.start(element);
  }

  void end(std::string_view element) override {
    if (fault) return;
    if (in_inline_) inline_.end(element);
    if (element == "v") in_value_ = false;
    if (element == "is") in_inline_ = false;
    if (element == "c" && in_cell_) finish_cell();
  }

  void text(std::string_view data) override {
    if (in_value_) value_ += data;
    if (in_inline_) inline_.text(data);
  }

  std::vector<XlsxCell> cells;

 private:
  void start_row(Attributes attributes) {
    const auto number = attribute(attributes, "r");
    long row = row_ + 1;
    if (number) {
      const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), row);
      if (error != std::errc() || end != number->data() + number->size()) row = 0;
    }
    if (row < 1 || row > kMaxRow) {
      fault = "a row numbered " + std::string(number.value_or("")) + ", outside the sheet";
      return;
    }
    row_ = row;
    column_ = 0;
  }

  void start_cell(Attributes attributes) {
    cell_ = XlsxCell{};
    cell_.row = std::max(row_, 1L);
    cell_.column = column_ + 1;
    if (const auto reference = attribute(attributes, "r")) {
      const auto place = parse_reference(*reference);
      if (!place) {
        fault = "a cell reference '" + std::string(*reference) + "' that names no cell";
        return;
      }
      std::tie(cell_.row, cell_.column) = *place;
    }
    if (cell_.column > kMaxColumn) {
      fault = "a cell beyond column " + column_letters(kMaxColumn);
      return;
    }
    type_ = std::string(attribute(attributes, "t").value_or("n"));
    value_.clear();
    inline_.take();
    in_cell_ = true;
    row_ = cell_.row;
    column_ = cell_.column;
  }

  std::string where() const { return "cell " + quoted_sheet_name(sheet_) + "!" + cell_.reference(); }

  void finish_cell() {
    in_cell_ = false;
    if (type_ == "inlineStr") {
      cell_.kind = XlsxCell::Kind::kText;
      cell_.text = inline_.take();
    } else if (value_.empty()) {
      cell_.kind = XlsxCell::Kind::kEmpty;  // a formatted cell, or a formula not computed
    } else if (type_ == "s") {
      shared_string();
    } else if (type_ == "str") {
      cell_.kind = XlsxCell::Kind::kText;
      cell_.text = unescaped(value_);
    } else if (type_ == "b") {
      boolean();
    } else if (type_ == "e") {
      cell_.kind = XlsxCell::Kind::kError;
      cell_.text = value_;
    } else if (type_ == "n") {
      number();
    } else if (type_ == "d") {
      cell_.kind = XlsxCell::Kind::kText;  // an ISO 8601 date as the file writes it
      cell_.text = value_;
    } else {
      fault = where() + " has the unknown type '" + type_ + "'";
    }
    if (!fault) cells.push_back(std::move(cell_));
  }

  void shared_string() {
    size_t index = 0;
    const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), index);
    if (error != std::errc() || end != value_.data() + value_.size() || index >= shared_.size()) {
      fault = where() + " names shared string '" + value_ + "', which the workbook does not have";
      return;
    }
    cell_.kind = XlsxCell::Kind::kText;
    cell_.text = shared_[index];
  }

  void boolean() {
    if (value_ != "0" && value_ != "1") {
      fault = where() + " holds '" + value_ + "', not a boolean";
      return;
    }
    cell_.kind = XlsxCell::Kind::kBoolean;
    cell_.number = value_ == "1" ? 1 : 0;
  }

  void number() {
    const size_t first = value_.find_first_not_of(" \t\r\n");
    const size_t last = value_.find_last_not_of(" \t\r\n");
    const std::string_view digits =
        first == std::string::npos ? "" : std::string_view(value_).substr(first, last - first + 1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value)) {
      fault = where() + " holds '" + value_ + "', not a number";
      return;
    }
    cell_.kind = XlsxCell::Kind::kNumber;
    cell_.number = value;
  }

  const std::vector<std::string>& shared_;
  std::string sheet_;
  long row_ = 0;
  int column_ = 0;
  XlsxCell cell_;
  std::string type_;
  std::string value_;
  StringItem inline_;
  bool in_cell_ = false;
  bool in_value_ = false;
  bool in_inline_ = false;
};

}  // namespace

struct XlsxReader::Package {
  explicit Package(std::string bytes) : zip(std::move(bytes)) {}
  ZipArchive zip;
  std::vector<std::string> names;
  std::vector<std::string> parts;  // the worksheet part of each name
  std::vector<std::string> shared;
};

XlsxReader::XlsxReader(std::string bytes) : package_(std::make_unique<Package>(std::move(bytes))) {
  const ZipArchive& zip = package_->zip;
  const Relationships root = read_relationships(zip, "");
  const std::string workbook =
      resolve_target("", root.of_type("/officeDocument").value_or("xl/workbook.xml"));
  WorkbookSheets sheets;
  parse_xml(zip.read_required(workbook), workbook, sheets);
  const Relationships relationships = read_relationships(zip, workbook);
  for (const SheetEntry& entry : sheets.sheets) {
    const auto found = relationships.by_id.find(entry.relation);
    if (found == relationships.by_id.end()) {
      throw XlsxError(workbook + ": the sheet " + entry.name + " has no part");
    }
    package_->names.push_back(entry.name);
    package_->parts.push_back(resolve_target(workbook, found->second.target));
  }
  if (const auto strings = relationships.of_type("/sharedStrings")) {
    const std::string part = resolve_target(workbook, *strings);
    SharedStrings handler;
    parse_xml(zip.read_required(part), part, handler);
    package_->shared = std::move(handler.strings);
  }
}

XlsxReader::~XlsxReader() = default;
XlsxReader::XlsxReader(XlsxReader&&) noexcept = default;
XlsxReader& XlsxReader::operator=(XlsxReader&&) noexcept = default;

const std::vector<std::string>& XlsxReader::sheet_names() const {
  return package_->names;
}

bool XlsxReader::has_sheet(std::string_view name) const {
  const std::string wanted = lower_ascii(name);
  return std::any_of(package_->names.begin(), package_->names.end(),
                     [&](const std::string& n) { return lower_ascii(n) == wanted; });
}

XlsxSheet XlsxReader::sheet(std::string_view name) const {
  const std::string wanted = lower_ascii(name);
  for (size_t i = 0; i < package_->names.size(); ++i) {
    if (lower_ascii(package_->names[i]) != wanted) continue;
    SheetCells handler(package_->shared, package_->names[i]);
    parse_xml(package_->zip.read_required(package_->parts[i]), package_->parts[i], handler);
    std::vector<XlsxCell>& cells = handler.cells;
    std::stable_sort(cells.begin(), cells.end(), [](const XlsxCell& a, const XlsxCell& b) {
      return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (size_t k = 1; k < cells.size(); ++k) {
      if (cells[k].row == cells[k - 1].row && cells[k].column == cells[k - 1].column) {
        throw XlsxError(package_->parts[i] + ": two cells at " + quoted_sheet_name(package_->names[i]) + "!" +
                        cells[k].reference());
      }
    }
    return {package_->names[i], std::move(cells)};
  }
  throw XlsxError("no sheet named " + std::string(name));
}

XlsxWorkbookSheets read_xlsx_sheets(std::string bytes) {
  const XlsxReader reader(std::move(bytes));
  XlsxWorkbookSheets workbook;
  for (const std::string& name : reader.sheet_names()) workbook.sheets.push_back(reader.sheet(name));
  return workbook;
}

}  // namespace frontend
