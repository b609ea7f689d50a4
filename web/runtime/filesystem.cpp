// The few file system functions of libc++ that the engine calls, for the browser build, whose libc++
// comes without its file system library. Paths are POSIX paths (the page's in-memory files under /), so
// this is the POSIX part of what the library does: a path's elements are an optional root "/", then its
// names, then "" when it ends with a separator. Only what the engine links is here.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

_LIBCPP_BEGIN_NAMESPACE_FILESYSTEM

namespace {

using View = std::string_view;

/// The elements of `p`, as views into it.
std::vector<View> Elements(View p) {
    std::vector<View> out;
    size_t i = 0;
    if (!p.empty() && p[0] == '/') {
        out.push_back(p.substr(0, 1));
        while (i < p.size() && p[i] == '/') ++i;
    }
    while (i < p.size()) {
        const size_t end = std::min(p.find('/', i), p.size());
        out.push_back(p.substr(i, end - i));
        i = end;
        while (i < p.size() && p[i] == '/') ++i;
        if (i == p.size() && end < p.size()) out.push_back(p.substr(p.size(), 0));  // a trailing separator
    }
    return out;
}

void SetError(error_code* ec, int value) {
    if (ec) *ec = error_code(value, generic_category());
}

file_type TypeOf(mode_t mode) {
    if (S_ISREG(mode)) return file_type::regular;
    if (S_ISDIR(mode)) return file_type::directory;
    if (S_ISLNK(mode)) return file_type::symlink;
    if (S_ISBLK(mode)) return file_type::block;
    if (S_ISCHR(mode)) return file_type::character;
    if (S_ISFIFO(mode)) return file_type::fifo;
    if (S_ISSOCK(mode)) return file_type::socket;
    return file_type::unknown;
}

/// `p` made absolute against "/" (the page's module runs there) with "." and ".." resolved.
std::string Normal(View p) {
    std::vector<View> names;
    for (View e : Elements(p)) {
        if (e == "/" || e.empty() || e == ".") continue;
        if (e == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(e);
    }
    std::string out;
    for (View n : names) {
        out += '/';
        out += n;
    }
    return out.empty() ? "/" : out;
}

}  // namespace

path::__string_view path::__root_directory() const {
    return !__pn_.empty() && __pn_[0] == '/' ? __string_view(__pn_).substr(0, 1) : __string_view();
}

path::__string_view path::__filename() const {
    const std::vector<View> e = Elements(__pn_);
    if (e.empty() || e.back() == "/") return {};
    return e.back();
}

path::__string_view path::__stem() const {
    const __string_view name = __filename();
    if (name.empty() || name == "." || name == "..") return name;
    const size_t dot = name.rfind('.');
    return dot == __string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

int path::__compare(__string_view other) const {
    const std::vector<View> a = Elements(__pn_);
    const std::vector<View> b = Elements(other);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (const int c = a[i].compare(b[i]); c != 0) return c;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

path::iterator path::begin() const {
    iterator it;
    it.__path_ptr_ = this;
    it.__state_ = iterator::_BeforeBegin;
    it.__increment();
    return it;
}

path::iterator path::end() const {
    iterator it;
    it.__state_ = iterator::_AtEnd;
    it.__path_ptr_ = this;
    return it;
}

path::iterator& path::iterator::__increment() {
    const std::string& pn = __path_ptr_->native();
    const std::vector<View> elements = Elements(pn);
    size_t next = 0;
    if (__state_ != _BeforeBegin) {
        while (next < elements.size() && elements[next].data() != __entry_.data()) ++next;
        ++next;
        // An empty trailing element shares its place with the end of the string; it is the last one.
        if (__state_ == _InTrailingSep) next = elements.size();
    }
    if (next >= elements.size()) {
        __state_ = _AtEnd;
        __entry_ = {};
        __stashed_elem_.clear();
        return *this;
    }
    __entry_ = elements[next];
    if (__entry_ == "/" && next == 0) {
        __state_ = _InRootDir;
        __stashed_elem_ = "/";
    } else if (__entry_.empty()) {
        __state_ = _InTrailingSep;
        __stashed_elem_.clear();
    } else {
        __state_ = _InFilenames;
        __stashed_elem_ = path(std::string(__entry_));
    }
    return *this;
}

file_status __status(const path& p, error_code* ec) {
    if (ec) ec->clear();
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        const int e = errno;
        SetError(ec, e);
        if (e == ENOENT || e == ENOTDIR) return file_status(file_type::not_found, perms::none);
        return file_status(file_type::none);
    }
    return file_status(TypeOf(st.st_mode), static_cast<perms>(st.st_mode) & perms::mask);
}

// The page's copy of the content folder holds no symbolic links, so a name's own status is its target's.
file_status __symlink_status(const path& p, error_code* ec) {
    return __status(p, ec);
}

path __canonical(const path& p, error_code* ec) {
    if (ec) ec->clear();
    const std::string normal = Normal(p.native());
    struct stat st {};
    if (::stat(normal.c_str(), &st) != 0) {
        SetError(ec, errno);
        return {};
    }
    return path(normal);
}

path __weakly_canonical(const path& p, error_code* ec) {
    if (ec) ec->clear();
    return path(Normal(p.native()));
}

uintmax_t __file_size(const path& p, error_code* ec) {
    if (ec) ec->clear();
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        SetError(ec, errno);
        return static_cast<uintmax_t>(-1);
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(ec, S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
        return static_cast<uintmax_t>(-1);
    }
    return static_cast<uintmax_t>(st.st_size);
}

_LIBCPP_END_NAMESPACE_FILESYSTEM
