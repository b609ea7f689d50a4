// The part of the fast JSON parser's DOM interface that the engine's level reader uses, for the browser
// build, where that library is not available compiled for WebAssembly: a plain recursive parser into one
// array of nodes. Same types, same results (numbers: INT64 when a whole number fits, else UINT64, else a
// refusal; anything with a fraction or exponent is DOUBLE, correctly rounded), same refusals as error
// codes. Only what the engine calls is here.
#pragma once

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace simdjson {

// Turns JSON text into a flat array of nodes, each container directly followed by what it holds,
// and hands out small read-only views of it. parser::parse() moves one cursor through the text:
// Value() picks a routine by the first character, Object() and Array() call it again for their
// contents, and the first error ends the parse. element, array and object are only a node pointer
// and an index into the parser's memory, so the parser must outlive them and the next parse()
// makes them stale. SUCCESS must stay 0, since callers test codes with `if (const error_code e =
// ...)`.
enum error_code {
    SUCCESS = 0,
    CAPACITY,
    MEMALLOC,
    TAPE_ERROR,
    DEPTH_ERROR,
    STRING_ERROR,
    T_ATOM_ERROR,
    F_ATOM_ERROR,
    N_ATOM_ERROR,
    NUMBER_ERROR,
    BIGINT_ERROR,
    UTF8_ERROR,
    UNCLOSED_STRING,
    EMPTY,
    INCORRECT_TYPE,
    NO_SUCH_FIELD,
};

// Each enumerator has a case and there is no default, so a compiler that checks enum switches can
// point out a new code that has no text yet. The texts are literals: the caller frees nothing.
inline const char* error_message(error_code e) {
    switch (e) {
        case SUCCESS:
            return "no error";
        case CAPACITY:
            return "this parser can't support a document that big";
        case MEMALLOC:
            return "error allocating memory, we're most likely out of memory";
        case TAPE_ERROR:
            return "the JSON document has an improper structure: missing or superfluous commas, braces, "
                   "missing keys, etc.";
        case DEPTH_ERROR:
            return "the JSON document was too deep (too many nested objects and arrays)";
        case STRING_ERROR:
            return "problem while parsing a string";
        case T_ATOM_ERROR:
            return "problem while parsing an atom starting with the letter 't'";
        case F_ATOM_ERROR:
            return "problem while parsing an atom starting with the letter 'f'";
        case N_ATOM_ERROR:
            return "problem while parsing an atom starting with the letter 'n'";
        case NUMBER_ERROR:
            return "problem while parsing a number";
        case BIGINT_ERROR:
            return "the integer is too big";
        case UTF8_ERROR:
            return "the input is not valid UTF-8";
        case UNCLOSED_STRING:
            return "a string is opened, but never closed";
        case EMPTY:
            return "no JSON found";
        case INCORRECT_TYPE:
            return "the JSON element does not have the requested type";
        case NO_SUCH_FIELD:
            return "the JSON field referenced does not exist in this object";
    }
    // Reached only by a value that is no enumerator, such as an integer cast to error_code.
    return "unknown error";
}

// Holds either a value or the reason there is none. T must be default-constructible, because on an
// error value_ is still there as T{}; this is why the views below have default constructors.
template <class T>
class simdjson_result {
public:
    // Both constructors are implicit so that a function can end in `return n.i;` or in `return
    // INCORRECT_TYPE;` alike. For bool or a number as T an error code could also convert to T, but
    // the exact match on error_code wins, so a code is not taken for a value.
    simdjson_result(T value) : value_(std::move(value)) {}  // NOLINT: as the library converts
    simdjson_result(error_code error) : error_(error) {}    // NOLINT
    // On a temporary the value is moved out, on a named result (the overload below) it is copied
    // and can be read again. In both, `out` keeps its old content on an error, so a caller may
    // preset a fallback and ignore the code.
    error_code get(T& out) && {
        if (error_ == SUCCESS) out = std::move(value_);
        return error_;
    }
    error_code get(T& out) & {
        if (error_ == SUCCESS) out = value_;
        return error_;
    }
    error_code error() const { return error_; }
    // Does not look at the code: after an error this is just T{}, so check error() first.
    T value_unsafe() const { return value_; }

private:
    T value_{};
    error_code error_ = SUCCESS;
};

namespace dom {

enum class element_type : char {
    ARRAY = '[',
    OBJECT = '{',
    INT64 = 'l',
    UINT64 = 'u',
    DOUBLE = 'd',
    STRING = '"',
    // Stands for both `true` and `false`; the node's `b` tells them apart.
    BOOL = 't',
    NULL_VALUE = 'n',
};

namespace internal {
// One value or one object key. Children follow their container directly, and a key is a STRING
// node followed by its value. {"a":[1,2]} becomes 0 object (end 5, count 1), 1 key "a" (end 2), 2
// array (end 5, count 2), 3 the number 1 (end 4), 4 the number 2 (end 5). `end` lets a walk jump
// over a whole subtree in one step.
struct node {
    element_type type = element_type::NULL_VALUE;
    uint32_t end = 0;    // index after this node and all it holds
    uint32_t count = 0;  // elements of an array, fields of an object
    // `type` says which member is valid: i for INT64, u for UINT64, d for DOUBLE, b for BOOL. Read
    // it only after checking the type, as the getters of element do.
    union {
        int64_t i;
        uint64_t u;
        double d;
        bool b;
    };
    // Text of a STRING node, unescaped; it points into the parser's strings_, not into the input.
    std::string_view s;
    node() : i(0) {}
};
}  // namespace internal

class array;
class object;

// A handle to one node. A default-constructed one refers to no node, so assign it from a result
// before calling anything on it, type() included.
class element {
public:
    element() = default;
    element(const internal::node* nodes, uint32_t at) : nodes_(nodes), at_(at) {}
    element_type type() const { return nodes_[at_].type; }
    // Only declared here, as array and object are still incomplete types; the bodies follow once
    // both are defined.
    simdjson_result<array> get_array() const;
    simdjson_result<object> get_object() const;
    simdjson_result<std::string_view> get_string() const {
        if (type() != element_type::STRING) return INCORRECT_TYPE;
        return nodes_[at_].s;
    }
    simdjson_result<int64_t> get_int64() const {
        const internal::node& n = nodes_[at_];
        if (n.type == element_type::INT64) return n.i;
        // Number() uses UINT64 only for values above INT64_MAX, so 9223372036854775808 is refused
        // here with INCORRECT_TYPE rather than wrapped to a negative number.
        if (n.type == element_type::UINT64 && n.u <= static_cast<uint64_t>(INT64_MAX))
            return static_cast<int64_t>(n.u);
        return INCORRECT_TYPE;
    }
    simdjson_result<uint64_t> get_uint64() const {
        const internal::node& n = nodes_[at_];
        if (n.type == element_type::UINT64) return n.u;
        // Small whole numbers are stored as INT64, so this branch is what makes 5 readable as
        // unsigned; -5 is refused.
        if (n.type == element_type::INT64 && n.i >= 0) return static_cast<uint64_t>(n.i);
        return INCORRECT_TYPE;
    }
    // Takes whole numbers too, so a level may say 3 where 3.0 is meant. Beyond 2^53 the conversion
    // can round.
    simdjson_result<double> get_double() const {
        const internal::node& n = nodes_[at_];
        switch (n.type) {
            case element_type::DOUBLE:
                return n.d;
            case element_type::INT64:
                return static_cast<double>(n.i);
            case element_type::UINT64:
                return static_cast<double>(n.u);
            default:
                return INCORRECT_TYPE;
        }
    }
    simdjson_result<bool> get_bool() const {
        if (type() != element_type::BOOL) return INCORRECT_TYPE;
        return nodes_[at_].b;
    }
    bool is_array() const { return type() == element_type::ARRAY; }
    bool is_object() const { return type() == element_type::OBJECT; }
    bool is_string() const { return type() == element_type::STRING; }
    // Asks whether the value fits, not how it is stored: 5 is both is_int64() and is_uint64(), -5
    // only the first. is_double() below is stricter and looks at the stored type, so it is false
    // for 3 although get_double() succeeds.
    bool is_int64() const { return get_int64().error() == SUCCESS; }
    bool is_uint64() const { return get_uint64().error() == SUCCESS; }
    bool is_double() const { return type() == element_type::DOUBLE; }
    bool is_number() const {
        const element_type t = type();
        return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
    }
    bool is_number_integer() const { return type() == element_type::INT64 || type() == element_type::UINT64; }
    bool is_bool() const { return type() == element_type::BOOL; }
    bool is_null() const { return type() == element_type::NULL_VALUE; }
    simdjson_result<element> at_key(std::string_view key) const;
    simdjson_result<element> operator[](std::string_view key) const { return at_key(key); }

private:
    friend class array;
    friend class object;
    const internal::node* nodes_ = nullptr;
    uint32_t at_ = 0;
};

// The view of an ARRAY node at index at_; element::get_array() checks the type before making one,
// and nothing here checks it again.
class array {
public:
    array() = default;
    array(const internal::node* nodes, uint32_t at) : nodes_(nodes), at_(at) {}
    class iterator {
    public:
        iterator(const internal::node* nodes, uint32_t at) : nodes_(nodes), at_(at) {}
        element operator*() const { return {nodes_, at_}; }
        iterator& operator++() {
            // Jumps past the element with all it holds: from a nested array at index 2 with end 5
            // the next element is at 5, not at 3.
            at_ = nodes_[at_].end;
            return *this;
        }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }
        bool operator==(const iterator& o) const { return at_ == o.at_; }

    private:
        const internal::node* nodes_;
        uint32_t at_;
    };
    iterator begin() const { return {nodes_, at_ + 1}; }
    // The container's own `end` is also where its last element ends, so the iterator lands on it
    // exactly; an empty container has end == at_ + 1 and begin() equals end() at once.
    iterator end() const { return {nodes_, nodes_[at_].end}; }
    size_t size() const { return nodes_[at_].count; }
    // Walks from the start, since elements take differing numbers of nodes; in a loop over all
    // indexes prefer the iterator. An index past the last element gives INCORRECT_TYPE.
    simdjson_result<element> at(size_t index) const {
        size_t i = 0;
        for (element e : *this) {
            if (i++ == index) return e;
        }
        return INCORRECT_TYPE;
    }

private:
    const internal::node* nodes_ = nullptr;
    uint32_t at_ = 0;
};

struct key_value_pair {
    std::string_view key;
    element value;
};

// The view of an OBJECT node. Its iterator stands on key nodes, and the value is always the node
// right after, which holds because a key takes exactly one node.
class object {
public:
    object() = default;
    object(const internal::node* nodes, uint32_t at) : nodes_(nodes), at_(at) {}
    class iterator {
    public:
        iterator(const internal::node* nodes, uint32_t at) : nodes_(nodes), at_(at) {}
        key_value_pair operator*() const { return {nodes_[at_].s, element(nodes_, at_ + 1)}; }
        iterator& operator++() {
            // The key's own `end` would lead to its value, so the step uses the value's `end`. In
            // {"a":[1,2]} it goes from key 1 through value 2 to index 5, the end of the object.
            at_ = nodes_[at_ + 1].end;
            return *this;
        }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }
        bool operator==(const iterator& o) const { return at_ == o.at_; }
        std::string_view key() const { return nodes_[at_].s; }
        element value() const { return {nodes_, at_ + 1}; }

    private:
        const internal::node* nodes_;
        uint32_t at_;
    };
    iterator begin() const { return {nodes_, at_ + 1}; }
    iterator end() const { return {nodes_, nodes_[at_].end}; }
    // Counts fields as written, duplicates included: {"a":1,"a":2} has size 2.
    size_t size() const { return nodes_[at_].count; }
    /// The first field named `key`.
    simdjson_result<element> at_key(std::string_view key) const {
        // A linear search in document order, so of {"a":1,"a":2} it finds 1. Keys are compared
        // after unescaping, byte for byte and with case.
        for (iterator it = begin(); it != end(); ++it) {
            if (it.key() == key) return it.value();
        }
        return NO_SUCH_FIELD;
    }
    simdjson_result<element> operator[](std::string_view key) const { return at_key(key); }

private:
    const internal::node* nodes_ = nullptr;
    uint32_t at_ = 0;
};

inline simdjson_result<array> element::get_array() const {
    if (type() != element_type::ARRAY) return INCORRECT_TYPE;
    return array(nodes_, at_);
}
inline simdjson_result<object> element::get_object() const {
    if (type() != element_type::OBJECT) return INCORRECT_TYPE;
    return object(nodes_, at_);
}
inline simdjson_result<element> element::at_key(std::string_view key) const {
    object o;
    // Keeps two failures apart: INCORRECT_TYPE when this element is no object, NO_SUCH_FIELD when
    // it is one without that key.
    if (const error_code e = get_object().get(o)) return e;
    return o.at_key(key);
}

// Owns the nodes and the unescaped texts all views point into. Copying is deleted, and with it the
// implicit move, so those buffers cannot leave the parser from under an element.
class parser {
public:
    static constexpr size_t DEFAULT_MAX_DEPTH = 1024;
    parser() = default;
    parser(const parser&) = delete;
    parser& operator=(const parser&) = delete;

    size_t max_depth() const { return maxDepth_; }
    // Takes effect at the next parse(), as Object() and Array() compare their depth with
    // maxDepth_. The limit also bounds the recursion, so a very high one puts the call stack at
    // risk on deeply nested text.
    error_code allocate(size_t capacity, size_t maxDepth = DEFAULT_MAX_DEPTH) {
        capacity_ = capacity;
        maxDepth_ = maxDepth;
        return SUCCESS;
    }
    /// Parses `size` bytes at `text`; the element stays valid until the next parse.
    simdjson_result<element> parse(const char* text, size_t size) {
        // Clearing drops the former document but keeps the memory, so one parser used for many
        // texts allocates less.
        nodes_.clear();
        strings_.clear();
        strings_.reserve(size);  // texts only shrink when unescaped: their views stay put
        text_ = text;
        end_ = text + size;
        p_ = text;
        SkipSpace();
        // Text that is empty or only white space gets its own code; a document that breaks off
        // later is a TAPE_ERROR or an UNCLOSED_STRING, for example.
        if (p_ == end_) return EMPTY;
        if (const error_code e = Value(0)) return e;
        SkipSpace();
        // Just one value may stand at the top: `1 2` and `{} x` are refused here.
        if (p_ != end_) return TAPE_ERROR;
        // The pointer is taken only now, when nodes_ has stopped growing; an earlier one could
        // dangle after a reallocation. The root is the first node pushed, hence index 0.
        return element(nodes_.data(), 0);
    }
    simdjson_result<element> parse(const std::string& text) { return parse(text.data(), text.size()); }
    simdjson_result<element> parse(std::string_view text) { return parse(text.data(), text.size()); }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    // Gives back an index instead of a reference, because pushing children may reallocate nodes_.
    // Callers go through nodes_[at] each time for the same reason.
    uint32_t Push(element_type type) {
        nodes_.emplace_back();
        nodes_.back().type = type;
        return static_cast<uint32_t>(nodes_.size() - 1);
    }
    // Call it after the last child is pushed: `end` is the current node count. For a scalar at
    // index 3 that gives 4.
    void Close(uint32_t at) { nodes_[at].end = static_cast<uint32_t>(nodes_.size()); }

    // Expects white space to be skipped already and leaves the cursor right after the value.
    // `depth` is the number of containers open around it; scalars do not add to it.
    error_code Value(size_t depth) {
        if (p_ == end_) return TAPE_ERROR;
        switch (*p_) {
            case '{':
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"': {
                const uint32_t at = Push(element_type::STRING);
                std::string_view s;
                if (const error_code e = String(s)) return e;
                nodes_[at].s = s;
                Close(at);
                return SUCCESS;
            }
            case 't':
                return Atom("true", T_ATOM_ERROR, element_type::BOOL, true);
            case 'f':
                return Atom("false", F_ATOM_ERROR, element_type::BOOL, false);
            case 'n':
                return Atom("null", N_ATOM_ERROR, element_type::NULL_VALUE, false);
            default:
                // Whatever starts no other value ends up here, so `[1,]` and `[x]` are refused
                // with NUMBER_ERROR.
                return Number();
        }
    }
    error_code Atom(std::string_view word, error_code refusal, element_type type, bool value) {
        // The length comes first, so that a text ending in `tru` is not read past its end.
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return refusal;
        p_ += word.size();
        // Refuses words that merely begin like an atom, such as `trueish` or `null_`. The cast is
        // needed because isalnum is undefined for negative char values.
        if (p_ != end_ && (std::isalnum(static_cast<unsigned char>(*p_)) || *p_ == '_')) return refusal;
        const uint32_t at = Push(type);
        nodes_[at].b = value;
        Close(at);
        return SUCCESS;
    }
    error_code Object(size_t depth) {
        // The outermost container has depth 1. With a limit of 1, `[1]` passes and `[[1]]` is a
        // DEPTH_ERROR.
        if (depth > maxDepth_) return DEPTH_ERROR;
        const uint32_t at = Push(element_type::OBJECT);
        ++p_;
        SkipSpace();
        uint32_t count = 0;
        // The empty object is settled before the loop. Inside it a key must follow each comma,
        // which is how `{"a":1,}` is refused.
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                SkipSpace();
                if (p_ == end_ || *p_ != '"') return TAPE_ERROR;
                // The key has to be pushed immediately before its value, with no node between
                // them: object::iterator relies on it.
                const uint32_t key = Push(element_type::STRING);
                std::string_view s;
                if (const error_code e = String(s)) return e;
                nodes_[key].s = s;
                Close(key);
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return TAPE_ERROR;
                ++p_;
                SkipSpace();
                if (const error_code e = Value(depth)) return e;
                ++count;
                SkipSpace();
                if (p_ != end_ && *p_ == ',') {
                    ++p_;
                    continue;
                }
                if (p_ != end_ && *p_ == '}') {
                    ++p_;
                    break;
                }
                return TAPE_ERROR;
            }
        }
        // Written through the index after all fields are in, since nodes_ may have moved
        // meanwhile. `count` is pairs, not nodes.
        nodes_[at].count = count;
        Close(at);
        return SUCCESS;
    }
    // Same course as Object(), without keys. A text that ends after `[` or after a comma is
    // refused by Value() with TAPE_ERROR.
    error_code Array(size_t depth) {
        if (depth > maxDepth_) return DEPTH_ERROR;
        const uint32_t at = Push(element_type::ARRAY);
        ++p_;
        SkipSpace();
        uint32_t count = 0;
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                SkipSpace();
                if (const error_code e = Value(depth)) return e;
                ++count;
                SkipSpace();
                if (p_ != end_ && *p_ == ',') {
                    ++p_;
                    continue;
                }
                if (p_ != end_ && *p_ == ']') {
                    ++p_;
                    break;
                }
                return TAPE_ERROR;
            }
        }
        nodes_[at].count = count;
        Close(at);
        return SUCCESS;
    }
    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads four hex digits, high digit first: `00e9` gives 14 * 16 + 9 = 233. The cursor moves
    // only when all four are good.
    bool Hex4(uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p_[i]);
            if (h < 0) return false;
            out = out * 16 + static_cast<uint32_t>(h);
        }
        p_ += 4;
        return true;
    }
    // Appends one code point as one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2,
    // 0x80 | 2, 0x80 | 0x2C, so E2 82 AC. String() has already sorted out surrogates, and a pair
    // cannot exceed 0x10FFFF.
    void Utf8(uint32_t cp) {
        if (cp < 0x80) {
            strings_ += static_cast<char>(cp);
        } else if (cp < 0x800) {
            strings_ += static_cast<char>(0xC0 | (cp >> 6));
            strings_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            strings_ += static_cast<char>(0xE0 | (cp >> 12));
            strings_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            strings_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            strings_ += static_cast<char>(0xF0 | (cp >> 18));
            strings_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            strings_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            strings_ += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Starts on the opening quote and ends after the closing one. The text is gathered at the end
    // of strings_, behind those of earlier strings, so `start` marks where this one begins.
    error_code String(std::string_view& out) {
        ++p_;  // the opening quote
        const size_t start = strings_.size();
        for (;;) {
            if (p_ == end_) return UNCLOSED_STRING;
            // Unsigned, because with a signed char each byte of a non-ASCII character would be
            // negative and fail the control-character test below.
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                break;
            }
            if (c < 0x20) return STRING_ERROR;
            if (c != '\\') {
                strings_ += static_cast<char>(c);
                ++p_;
                continue;
            }
            ++p_;
            if (p_ == end_) return UNCLOSED_STRING;
            const char e = *p_++;
            switch (e) {
                case '"':
                    strings_ += '"';
                    break;
                case '\\':
                    strings_ += '\\';
                    break;
                case '/':
                    strings_ += '/';
                    break;
                case 'b':
                    strings_ += '\b';
                    break;
                case 'f':
                    strings_ += '\f';
                    break;
                case 'n':
                    strings_ += '\n';
                    break;
                case 'r':
                    strings_ += '\r';
                    break;
                case 't':
                    strings_ += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return STRING_ERROR;
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        uint32_t low = 0;
                        if (end_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') return STRING_ERROR;
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return STRING_ERROR;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return STRING_ERROR;
                    }
                    Utf8(cp);
                    break;
                }
                default:
                    return STRING_ERROR;
            }
        }
        // Checked once over the finished text; escapes yield valid sequences, so only raw input
        // bytes can fail.
        if (!ValidUtf8(std::string_view(strings_).substr(start))) return UTF8_ERROR;
        out = std::string_view(strings_).substr(start);
        return SUCCESS;
    }
    static bool ValidUtf8(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            // `n` is how many continuation bytes the lead byte calls for, and `cp` starts with the
            // lead byte's payload bits.
            size_t n = 0;
            uint32_t cp = 0;
            if (c < 0x80) {
                ++i;
                continue;
            } else if ((c & 0xE0) == 0xC0) {
                n = 1;
                cp = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                n = 2;
                cp = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                n = 3;
                cp = c & 0x07;
            } else {
                return false;
            }
            for (size_t k = 1; k <= n; ++k) {
                if (i + k >= s.size()) return false;
                const auto d = static_cast<unsigned char>(s[i + k]);
                if ((d & 0xC0) != 0x80) return false;
                cp = (cp << 6) | (d & 0x3F);
            }
            // Refuses overlong forms (C0 AF would decode to 0x2F, which fits in one byte), values
            // above 0x10FFFF, and surrogates written directly as bytes.
            if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) ||
                (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
                return false;
            i += n + 1;
        }
        return true;
    }
    error_code Number() {
        const char* start = p_;
        bool negative = false;
        if (p_ != end_ && *p_ == '-') {
            negative = true;
            ++p_;
        }
        if (p_ == end_ || !IsDigit(*p_)) return NUMBER_ERROR;
        // No leading zeros: `0`, `-0` and `0.5` pass, `01` and `-01` do not.
        if (*p_ == '0' && p_ + 1 != end_ && IsDigit(p_[1])) return NUMBER_ERROR;
        while (p_ != end_ && IsDigit(*p_)) ++p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return NUMBER_ERROR;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return NUMBER_ERROR;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        // A number must end at a separator, a closing bracket or the end of the text, so `12abc`
        // is one bad number rather than 12 and a remainder.
        if (p_ != end_ && !(*p_ == ',' || *p_ == ']' || *p_ == '}' || *p_ == ' ' || *p_ == '\t' ||
                            *p_ == '\n' || *p_ == '\r'))
            return NUMBER_ERROR;
        // The copy ends in a zero byte, which the input need not have; the digit loop and strtod
        // both stop at it.
        const std::string token(start, p_);
        if (whole) {
            const char* digits = token.c_str() + (negative ? 1 : 0);
            uint64_t magnitude = 0;
            for (const char* d = digits; *d; ++d) {
                const auto digit = static_cast<uint64_t>(*d - '0');
                // Tests before multiplying, since unsigned overflow would wrap unnoticed. For
                // 18446744073709551615 the last step compares 1844674407370955161 with (UINT64_MAX
                // - 5) / 10, which is equal, so it passes; with a final 6 the bound is one lower
                // and the number is refused.
                if (magnitude > (UINT64_MAX - digit) / 10) return BIGINT_ERROR;
                magnitude = magnitude * 10 + digit;
            }
            const uint32_t at = Push(element_type::INT64);
            if (negative) {
                if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return NUMBER_ERROR;
                // INT64_MIN needs its own case: its magnitude 2^63 does not fit int64_t, so it
                // cannot be converted and then negated.
                nodes_[at].i = magnitude == static_cast<uint64_t>(INT64_MAX) + 1
                                   ? INT64_MIN
                                   : -static_cast<int64_t>(magnitude);
            } else if (magnitude > static_cast<uint64_t>(INT64_MAX)) {
                nodes_[at].type = element_type::UINT64;
                nodes_[at].u = magnitude;
            } else {
                nodes_[at].i = static_cast<int64_t>(magnitude);
            }
            Close(at);
            return SUCCESS;
        }
        char* stop = nullptr;
        const double d = std::strtod(token.c_str(), &stop);
        // The whole token must have been taken; strtod follows the C locale and would stop at the
        // '.' if that locale has another decimal point. Values too large, such as 1e999, come back
        // as HUGE_VAL and are refused, while tiny ones may become 0.
        if (stop != token.c_str() + token.size() || d == HUGE_VAL || d == -HUGE_VAL) return NUMBER_ERROR;
        const uint32_t at = Push(element_type::DOUBLE);
        nodes_[at].d = d;
        Close(at);
        return SUCCESS;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // In document order, the root first. Grows during a parse, so only indexes are kept until it
    // is done.
    std::vector<internal::node> nodes_;
    std::string strings_;
    const char* text_ = nullptr;
    const char* end_ = nullptr;
    const char* p_ = nullptr;
    size_t capacity_ = 0;
    size_t maxDepth_ = DEFAULT_MAX_DEPTH;
};

}  // namespace dom
}  // namespace simdjson
