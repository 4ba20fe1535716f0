/*
 * Parses JSON through SAX events instead of the library's own tree builder, so that depth can be
 * limited and one array streamed. Scalars arrive through place() and containers through open() and
 * close(); slotFor() attaches both to the innermost open container. Returning false from an event
 * stops the parse, and build() turns that into nullopt. Writing is separate: two dump helpers and
 * a direct string escaper.
 */
#include "app/JsonText.h"

#include <vector>

namespace {
// Counts open containers: the 32nd nested level is accepted and the 33rd refused.
constexpr std::size_t kMaxDepth = 32;

// Builds the value as the text is read, nesting no deeper than kMaxDepth, and hands the elements
// of one top-level array member on as each is complete.
class ValueBuilder final : public nlohmann::json_sax<Json>
{
public:
    // Keeps only a view and a pointer, so the member name and the sink must outlive the parse.
    ValueBuilder(std::string_view streamedMember, const JsonElementSink *onElement)
        : m_streamedMember(streamedMember)
        , m_onElement(onElement)
    {}

    Json takeValue() { return std::move(m_root); }

    bool null() override { return place(Json()); }
    bool boolean(bool value) override { return place(Json(value)); }
    bool number_integer(number_integer_t value) override { return place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return place(Json(value)); }
    bool number_float(number_float_t value, const string_t &) override
    {
        return place(Json(value));
    }
    bool string(string_t &value) override { return place(Json(std::move(value))); }
    // Only binary formats carry these.
    bool binary(binary_t &) override { return false; }

    bool start_object(std::size_t) override
    {
        m_atStreamedMember = false;
        return open(Json::object());
    }
    bool start_array(std::size_t) override
    {
        // Read and cleared before the array opens; otherwise, in a streamed [[1]], the inner array
        // would be taken for the streamed list as well.
        const bool streamed = m_atStreamedMember;
        m_atStreamedMember = false;
        if (!open(Json::array()))
            return false;
        if (streamed)
            m_streamed = m_open.back();
        return true;
    }
    bool key(string_t &name) override
    {
        // With one container open, the key belongs to the top-level object, so the same name
        // deeper down does not start streaming. Compared here because the next statement moves the
        // name away.
        m_atStreamedMember = m_onElement && m_open.size() == 1 && name == m_streamedMember;
        // A repeated key finds its existing slot, so {"a":1,"a":2} ends with a = 2.
        m_member = &(*m_open.back())[std::move(name)];
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override
    {
        // Only the end of the streamed list itself matches; arrays inside it have other addresses.
        // Cleared so that no later container is compared with a stale pointer.
        if (m_open.back() == m_streamed)
            m_streamed = nullptr;
        return close();
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override
    {
        return false;
    }

private:
    // Puts a scalar where the text has reached; a scalar element of the streamed list goes
    // straight on.
    bool place(Json &&value)
    {
        m_atStreamedMember = false;
        // Scalars in the streamed list never enter the tree. The sink exists here, because
        // m_streamed is set only when there is one.
        if (!m_open.empty() && m_open.back() == m_streamed) {
            (*m_onElement)(std::move(value));
            return true;
        }
        slotFor(std::move(value));
        return true;
    }

    bool open(Json &&container)
    {
        if (m_open.size() >= kMaxDepth)
            return false;
        // Attached to its parent first, so the stored address is the container's final place. It
        // stays valid because only the innermost open container grows, and its ancestors do not
        // move meanwhile.
        m_open.push_back(slotFor(std::move(container)));
        return true;
    }

    bool close()
    {
        // After the pop, back() is the parent of the container just finished. If that is the
        // streamed list, the finished element is its last entry: it is moved to the sink and
        // erased. For [{"a":1},{"a":2}] the list holds one object at a time and ends empty.
        m_open.pop_back();
        if (!m_open.empty() && m_open.back() == m_streamed) {
            Json &list = *m_streamed;
            (*m_onElement)(std::move(list.back()));
            list.erase(list.end() - 1);
        }
        return true;
    }

    Json *slotFor(Json &&value)
    {
        // Nothing is open only when the value is the root of the text.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json &parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *m_member = std::move(value);
        return m_member;
    }

    std::string_view m_streamedMember;
    const JsonElementSink *m_onElement;
    Json m_root;
    // The containers being read, outermost first.
    std::vector<Json *> m_open;
    // Slot of the latest key, used by the value that follows it; adding another member may move
    // it.
    Json *m_member = nullptr;
    // The key just read names the streamed member of the top-level object.
    bool m_atStreamedMember = false;
    // Null outside the streamed list, and then equal to no entry of m_open.
    Json *m_streamed = nullptr;
};

std::optional<Json> build(std::string_view text, ValueBuilder &builder)
{
    // The last argument is strict mode: text left over after the value fails the parse.
    if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true))
        return std::nullopt;
    return builder.takeValue();
}
} // namespace

std::optional<Json> parseJsonText(std::string_view text)
{
    ValueBuilder builder({}, nullptr);
    return build(text, builder);
}

std::optional<Json> parseJsonTextStreaming(std::string_view text,
                                           std::string_view member,
                                           const JsonElementSink &onElement)
{
    ValueBuilder builder(member, &onElement);
    return build(text, builder);
}

std::string dumpCompact(const Json &value)
{
    // An indent of -1 keeps everything on one line, and false leaves non-ASCII characters as
    // UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string dumpIndented(const Json &value)
{
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

void appendJsonString(std::string &out, std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out.push_back(kHex[(c >> 4) & 0xF]);
                out.push_back(kHex[c & 0xF]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}
