// Reads the bytes of a model file into its tree, one statement a line (see README.md).
#include "model_parser.h"

#include <cwctype>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model_lexer.h"
#include "utf8_text.h"

namespace {

using Kind = PM_Token::Kind;

// Pairs a node keyword with the integer stored in PM_Model_Node::type.
struct Node_Kind {
  const wchar_t* word;
  int type;
};

constexpr Node_Kind kNodeKinds[] = {{L"directory", 1}, {L"model", 2}, {L"alias", 3}, {L"entry", 4}};

// ASCII is limited to letters, digits, '_', '-' and '.', but every character from 0x80 up is
// accepted as it stands.
bool is_name_character(wchar_t character) {
  return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z') ||
         (character >= L'0' && character <= L'9') || character == L'_' || character == L'-' ||
         character == L'.' || character >= 0x80;
}

// A number: an optional "-", 1 to 9 digits, optionally "." and 1 to 6 digits.
std::optional<double> number_of(const std::wstring& word) {
  // A leading '-' is skipped here and applied at the end, so "-" alone or "-.5" fails for want of
  // an integer digit.
  std::size_t at = word.size() > 0 && word[0] == L'-' ? 1 : 0;
  double value = 0;
  std::size_t digits = 0;
  // The digits accumulate in a double, and with at most nine of them the integer part stays exact.
  for (; at < word.size() && std::iswdigit(word[at]); ++at, ++digits) value = value * 10 + (word[at] - L'0');
  if (digits == 0 || digits > pm_limits::kIntegerDigits) return std::nullopt;
  // Fraction digits add scaled values: "12.5" gives 12 + 5 × 0.1. A "." with no digits after it,
  // as in "12.", fails, as do more than six.
  if (at < word.size() && word[at] == L'.') {
    double scale = 1;
    std::size_t fraction = 0;
    for (++at; at < word.size() && std::iswdigit(word[at]); ++at, ++fraction) {
      scale /= 10;
      value += (word[at] - L'0') * scale;
    }
    if (fraction == 0 || fraction > pm_limits::kFractionDigits) return std::nullopt;
  }
  // Anything left over, such as "1e5" or "1.2.3", means the word is not a number.
  if (at != word.size()) return std::nullopt;
  return word[0] == L'-' ? -value : value;
}

// Takes one tokenized statement at a time from parse_model and keeps a stack of open nodes matched
// by a stack of name sets. finish must come last to hand over the tree.
class Parser {
 public:
  void statement(const std::vector<PM_Token>& tokens, std::size_t line);
  PM_Model_Tree finish(std::size_t last_line);

 private:
  // The opening line is kept so that an unclosed node is reported where it began.
  struct Open_Node {
    PM_Model_Node* node;
    std::size_t line;
  };
  using Names = std::unordered_set<std::wstring>;

  // m_line is the line of the statement being handled, set by statement before any check.
  [[noreturn]] void fail(const std::string& reason) const { throw PM_Syntax_Error(m_line, reason); }
  void header(const std::vector<PM_Token>& tokens);
  void open_node(const std::vector<PM_Token>& tokens);
  void close_node(const std::vector<PM_Token>& tokens);
  void add_property(const std::vector<PM_Token>& tokens, PM_Property_Kind kind);
  PM_Model_Value value_of(const PM_Token& token, PM_Property_Kind kind) const;
  std::wstring name_of(const PM_Token& token);
  // Nodes and properties go into the innermost open node, or into the root when none is open.
  PM_Model_Node& current() { return m_open.empty() ? m_tree.root : *m_open.back().node; }

  PM_Model_Tree m_tree;
  std::vector<Open_Node> m_open;
  // The root's set exists from the start, and open_node and close_node push and pop sets in step
  // with m_open. A name must be unique among one node's children and properties together.
  std::vector<Names> m_names{Names()};  // names used in the root and in each open node
  bool m_has_header = false;
  // Counts run over the whole file and are checked against kNodes and kProperties.
  std::size_t m_nodes = 0;
  std::size_t m_properties = 0;
  std::size_t m_line = 0;
};

// tokens is never empty here: parse_model skips blank and comment lines, and any other line yields
// at least one token or throws.
void Parser::statement(const std::vector<PM_Token>& tokens, std::size_t line) {
  m_line = line;
  // Every statement goes to header until it accepts "DRC 1", so the header must be the first
  // statement.
  if (!m_has_header) return header(tokens);
  const std::wstring keyword = tokens[0].kind == Kind::word ? tokens[0].value : L"";
  if (tokens[0].kind == Kind::close_brace) return close_node(tokens);
  if (keyword == L"node") return open_node(tokens);
  if (keyword == L"text") return add_property(tokens, PM_Property_Kind::text);
  if (keyword == L"number") return add_property(tokens, PM_Property_Kind::number);
  if (keyword == L"list") return add_property(tokens, PM_Property_Kind::list);
  fail("unknown statement (node, text, number, list or })");
}

void Parser::header(const std::vector<PM_Token>& tokens) {
  const bool named = tokens.size() == 2 && tokens[0].kind == Kind::word && tokens[0].value == L"DRC";
  if (!named) fail("the first statement must be the header \"DRC 1\"");
  // The version is compared as text, so "01" is refused.
  if (tokens[1].kind != Kind::word || tokens[1].value != L"1") fail("unsupported format version (only 1)");
  m_has_header = true;
}

std::wstring Parser::name_of(const PM_Token& token) {
  // Word tokens from the lexer are never empty, so only the upper length bound needs checking.
  if (token.kind != Kind::word || token.value.size() > pm_limits::kNameLength) {
    fail("a name is an unquoted word of 1 to 64 characters");
  }
  for (wchar_t character : token.value) {
    if (!is_name_character(character)) fail("a name holds only letters, digits, '_', '-' and '.'");
  }
  // insert reports false for a name already in the current level's set.
  if (!m_names.back().insert(token.value).second) fail("name used twice in one node");
  return token.value;
}

void Parser::open_node(const std::vector<PM_Token>& tokens) {
  if (tokens.size() != 4 || tokens[3].kind != Kind::open_brace) fail("a node reads: node NAME TYPE {");
  std::wstring name = name_of(tokens[1]);
  int type = 0;
  // A non-word token, or a word matching none of the four keywords, leaves type at 0.
  for (const Node_Kind& kind : kNodeKinds) {
    if (tokens[2].kind == Kind::word && tokens[2].value == kind.word) type = kind.type;
  }
  if (type == 0) fail("unknown node type (directory, model, alias or entry)");
  // m_open.size() is the depth below the root, so a ninth nested level fails.
  if (m_open.size() == pm_limits::kDepth) fail("nodes nested deeper than 8");
  // The counter rises before the comparison, so the 4097th node fails.
  if (++m_nodes > pm_limits::kNodes) fail("more than 4096 nodes");
  PM_Model_Node& parent = current();
  // Growing parent.children may move its elements, but m_open points only at the parent and its
  // ancestors. Earlier children of this parent are already closed, so no stored pointer goes
  // stale.
  parent.children.push_back(PM_Model_Node{std::move(name), type, {}, {}});
  // This pointer stays valid while the node is open, because until it closes only its own children
  // vector grows.
  m_open.push_back({&parent.children.back(), m_line});
  m_names.emplace_back();
}

void Parser::close_node(const std::vector<PM_Token>& tokens) {
  if (tokens.size() != 1) fail("a '}' stands alone on its line");
  if (m_open.empty()) fail("'}' without an open node");
  // Popping makes the enclosing node current again and drops the closed node's name set.
  m_open.pop_back();
  m_names.pop_back();
}

PM_Model_Value Parser::value_of(const PM_Token& token, PM_Property_Kind kind) const {
  // A quoted text fits text and list properties, and a word fits number and list properties. A
  // number keeps its word as written: "1.50" stores text "1.50" and number 1.5.
  if (token.kind == Kind::text && kind != PM_Property_Kind::number) return {token.value, 0, false};
  if (token.kind == Kind::word && kind != PM_Property_Kind::text) {
    const std::optional<double> number = number_of(token.value);
    if (!number) fail("a number has up to 9 digits, optionally '.' and up to 6 more");
    return {token.value, *number, true};
  }
  // fail never returns, so nothing follows it.
  fail(kind == PM_Property_Kind::text ? "a text value is quoted"
       : kind == PM_Property_Kind::number ? "a number value is a number"
                                          : "a list item is a quoted text or a number");
}

void Parser::add_property(const std::vector<PM_Token>& tokens, PM_Property_Kind kind) {
  if (tokens.size() < 3) fail("a property reads: TYPE NAME VALUE");
  // The name is checked and recorded before the value is examined.
  PM_Model_Property property{name_of(tokens[1]), kind, {}};
  if (kind != PM_Property_Kind::list) {
    if (tokens.size() != 3) fail("one value a property");
    property.items.push_back(value_of(tokens[2], kind));
  } else {
    if (tokens[2].kind != Kind::open_bracket || tokens.back().kind != Kind::close_bracket) {
      fail("a list reads: list NAME [ITEM, ITEM, ...]");
    }
    // With three tokens, tokens[2] would have to be both '[' and ']', so at least four tokens
    // arrive here and inner cannot wrap below zero.
    const std::size_t inner = tokens.size() - 4;  // tokens between the brackets
    for (std::size_t at = 0; at < inner; ++at) {
      const PM_Token& token = tokens[3 + at];
      // Items sit at even offsets and commas at odd ones: "[1, 2]" gives inner 3, with an item at
      // 0, a comma at 1 and an item at 2.
      if (at % 2 == 1) {
        if (token.kind != Kind::comma) fail("list items are separated by ','");
      } else {
        if (property.items.size() == pm_limits::kListItems) fail("more than 64 items in a list");
        property.items.push_back(value_of(token, kind));
      }
    }
    // A non-zero even count ends on a comma, as "[1,]" with inner 2. "[]" with inner 0 is an empty
    // list.
    if (inner % 2 == 0 && inner != 0) fail("a list ends with an item, not ','");
  }
  // The count is taken after the whole statement has parsed, so the 16385th property fails.
  if (++m_properties > pm_limits::kProperties) fail("more than 16384 properties");
  current().properties.push_back(std::move(property));
}

PM_Model_Tree Parser::finish(std::size_t last_line) {
  // last_line is the number of the last line read; an empty file reports 0.
  if (!m_has_header) throw PM_Syntax_Error(last_line, "no header \"DRC 1\"");
  // The failure names the line where the innermost unclosed node was opened.
  if (!m_open.empty()) throw PM_Syntax_Error(m_open.back().line, "node not closed at the end of the file");
  return std::move(m_tree);
}

}  // namespace

// A linear search returns the first match; parsing keeps names unique within a node.
const PM_Model_Node* PM_Model_Node::child(const std::wstring& child_name) const {
  for (const PM_Model_Node& node : children) {
    if (node.name == child_name) return &node;
  }
  return nullptr;
}

const PM_Model_Property* PM_Model_Node::property(const std::wstring& property_name) const {
  for (const PM_Model_Property& item : properties) {
    if (item.name == property_name) return &item;
  }
  return nullptr;
}

// Lines end at '\n', and a '\r' just before it is dropped. A last line without '\n' is still read,
// and a trailing '\n' adds no empty line.
PM_Model_Tree parse_model(std::string_view bytes) {
  Parser parser;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    ++number;
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // The length is measured in bytes, after the '\r' is removed and before decoding.
    if (raw.size() > pm_limits::kLineBytes) throw PM_Syntax_Error(number, "line longer than 4096 bytes");
    const std::optional<std::wstring> line = decode_model_line(raw);
    if (!line) throw PM_Syntax_Error(number, "not UTF-8 text, or a control character");
    const std::size_t first = line->find_first_not_of(L" \t");
    // Only a '#' as the first non-blank character makes a comment; later on a line it is ordinary
    // text.
    if (first == std::wstring::npos || (*line)[first] == L'#') continue;
    parser.statement(tokenize_model_line(*line, number), number);
  }
  // number counts every line, skipped ones included, so reported line numbers match the file.
  return parser.finish(number);
}
