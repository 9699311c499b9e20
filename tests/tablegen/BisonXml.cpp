// The XML reader behind the bison cross-check.
#include "tests/tablegen/BisonXml.h"

#include <stdexcept>

namespace morvane::test {

// Scans the children in document order and returns the first match. The pointer points into
// `children`, so it stays valid only while this element and that vector are left unchanged.
const XmlElement* XmlElement::child(std::string_view wanted) const {
  for (const XmlElement& c : children)
    if (c.name == wanted) return &c;
  return nullptr;
}

// Collects every child with the wanted name, in document order. The result is an empty vector when
// none match.
std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view wanted) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& c : children)
    if (c.name == wanted) found.push_back(&c);
  return found;
}

const std::string& XmlElement::attribute(const std::string& key) const {
  const auto it = attributes.find(key);
  // The message names both the element and the missing key, so a bison report that lacks an
  // expected attribute says which one.
  if (it == attributes.end()) throw std::runtime_error("<" + name + "> has no attribute " + key);
  return it->second;
}

namespace {

// Recursive-descent reader with one cursor, `pos_`, into a borrowed view; the text must outlive
// the parser. Each method moves `pos_` past what it consumed, and `fail` reports the offset
// reached so far.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  XmlElement document() {
    skipMisc();
    XmlElement root = element();
    skipMisc();
    // Only blanks, declarations and comments may follow the root; anything else is an error rather
    // than being ignored.
    if (pos_ != s_.size()) fail("text after the root element");
    return root;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("XML: " + what + " at offset " + std::to_string(pos_));
  }
  // `substr` clamps at the end of the text, so near the end this returns false instead of reading
  // past it.
  bool startsWith(std::string_view prefix) const { return s_.substr(pos_, prefix.size()) == prefix; }
  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
      ++pos_;
  }
  // Leaves `pos_` just after the first `end` at or after the cursor, e.g. after the `?>` of `<?xml
  // version="1.0"?>`.
  void skipPast(std::string_view end) {
    const std::size_t at = s_.find(end, pos_);
    if (at == std::string_view::npos) fail("missing " + std::string(end));
    pos_ = at + end.size();
  }
  // Declarations, comments and blanks between elements.
  void skipMisc() {
    for (;;) {
      skipSpace();
      // `<!--` is tested before the general `<!` case, because a comment may hold a `>` that would
      // otherwise end the skip too early.
      if (startsWith("<?"))
        skipPast("?>");
      else if (startsWith("<!--"))
        skipPast("-->");
      else if (startsWith("<!"))
        skipPast(">");
      else
        return;
    }
  }

  // Replaces the five predefined entities, e.g. `a&lt;b&amp;c` becomes `a<b&c`; any other entity,
  // numeric ones included, fails, and so does a `&` with no later `;`.
  std::string decode(std::string_view raw) const {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      const std::size_t semi = raw.find(';', i);
      if (semi == std::string_view::npos) fail("unterminated entity");
      const std::string_view entity = raw.substr(i + 1, semi - i - 1);
      if (entity == "lt")
        out += '<';
      else if (entity == "gt")
        out += '>';
      else if (entity == "amp")
        out += '&';
      else if (entity == "quot")
        out += '"';
      else if (entity == "apos")
        out += '\'';
      else
        fail("unknown entity &" + std::string(entity) + ";");
      // Jumps to the `;`, and the loop's increment then steps past it.
      i = semi;
    }
    return out;
  }

  // A name ends at a blank, `>`, `/` or `=`, so `a=` yields `a`. An empty name is an error.
  std::string name() {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t' && s_[pos_] != '\n' && s_[pos_] != '\r' &&
           s_[pos_] != '>' && s_[pos_] != '/' && s_[pos_] != '=')
      ++pos_;
    if (pos_ == start) fail("missing name");
    return std::string(s_.substr(start, pos_ - start));
  }

  // Expects the cursor on `<`. It reads the tag's attributes, then returns at `/>` with no text or
  // children, or goes on to read the content after `>`.
  XmlElement element() {
    if (!startsWith("<")) fail("expected an element");
    ++pos_;
    XmlElement e;
    e.name = name();
    for (;;) {
      skipSpace();
      if (startsWith("/>")) {
        pos_ += 2;
        return e;
      }
      if (startsWith(">")) {
        ++pos_;
        break;
      }
      std::string key = name();
      skipSpace();
      if (!startsWith("=")) fail("expected = after " + key);
      ++pos_;
      skipSpace();
      // Either quote may open a value, and the value runs to the next quote of the same kind; no
      // escaping of the quote exists.
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) fail("expected a quoted value");
      const char quote = s_[pos_++];
      const std::size_t end = s_.find(quote, pos_);
      if (end == std::string_view::npos) fail("unterminated attribute value");
      // A repeated attribute key keeps the last value.
      e.attributes[key] = decode(s_.substr(pos_, end - pos_));
      pos_ = end + 1;
    }
    for (;;) {
      const std::size_t lt = s_.find('<', pos_);
      if (lt == std::string_view::npos) fail("unterminated <" + e.name + ">");
      // Text pieces split by child elements are concatenated, so `<a>x<b/>y</a>` gives `a` the
      // text `xy`.
      e.text += decode(s_.substr(pos_, lt - pos_));
      pos_ = lt;
      if (startsWith("</")) {
        pos_ += 2;
        // The end tag must repeat the element's own name; blanks are allowed before its `>`.
        if (name() != e.name) fail("mismatched end tag of <" + e.name + ">");
        skipSpace();
        if (!startsWith(">")) fail("expected >");
        ++pos_;
        return e;
      }
      // Inside content only comments are skipped; every other `<` starts a child element.
      if (startsWith("<!--"))
        skipPast("-->");
      else
        e.children.push_back(element());
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

XmlElement parseXml(std::string_view text) { return Parser(text).document(); }

}  // namespace morvane::test
