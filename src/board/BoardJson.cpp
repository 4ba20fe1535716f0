#include "board/BoardJson.h"

#include "app/JsonNumbers.h"

#include <string>

namespace {

const char *kFormat = "kavrin-board";

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

// Collects the first reason a read fails; every reader below stops at it.
class Reader
{
public:
    Reader(const Json &object, QString where)
        : m_object(object)
        , m_where(std::move(where))
    {}

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    const Json *member(const char *key) const
    {
        const auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }

    QString requiredString(const char *key)
    {
        return optionalString(key, true).value_or(QString());
    }

    std::optional<QString> optionalString(const char *key, bool required = false)
    {
        const Json *value = member(key);
        if (!value || value->is_null()) {
            if (required)
                fail(key, "is missing");
            return std::nullopt;
        }
        if (!value->is_string()) {
            fail(key, "is not a text");
            return std::nullopt;
        }
        return fromUtf8(value->get<std::string>());
    }

    std::optional<std::int64_t> number(const char *key, bool required)
    {
        const Json *value = member(key);
        if (!value || value->is_null()) {
            if (required)
                fail(key, "is missing");
            return std::nullopt;
        }
        auto result = truncatedInteger(*value);
        if (!result)
            fail(key, "is not a number");
        return result;
    }

    double real(const char *key)
    {
        const Json *value = member(key);
        if (!value || value->is_null()) {
            fail(key, "is missing");
            return 0;
        }
        if (!value->is_number()) {
            fail(key, "is not a number");
            return 0;
        }
        return value->get<double>();
    }

    bool flag(const char *key)
    {
        const Json *value = member(key);
        if (!value || value->is_null())
            return false;
        if (!value->is_boolean()) {
            fail(key, "is not true or false");
            return false;
        }
        return value->get<bool>();
    }

    template<class E>
    E enumeration(const char *key, std::optional<E> fallback)
    {
        const Json *value = member(key);
        if (!value || (value->is_null() && fallback)) {
            if (!fallback)
                fail(key, "is missing");
            return fallback.value_or(E{});
        }
        if (!value->is_string()) {
            fail(key, "is not a text");
            return fallback.value_or(E{});
        }
        const std::string name = value->get<std::string>();
        if (auto result = enumFromName<E>(name))
            return *result;
        fail(key,
             QStringLiteral("is not a %1: \"%2\"")
                 .arg(QString::fromLatin1(EnumNames<E>::what.data(), EnumNames<E>::what.size()),
                      fromUtf8(name)));
        return fallback.value_or(E{});
    }

    void fail(const char *key, const QString &why)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1\"%2\" %3").arg(m_where, QString::fromLatin1(key), why);
    }
    void fail(const char *key, const char *why) { fail(key, QString::fromLatin1(why)); }

private:
    const Json &m_object;
    QString m_where;
    QString m_error;
};

} // namespace

Json buttonToJson(const ButtonDef &button)
{
    Json json = Json::object();
    json["id"] = toUtf8(button.id);
    json["name"] = toUtf8(button.name);
    // Written only when set, so that a board without groups reads as before everywhere.
    if (!button.group.isEmpty())
        json["group"] = toUtf8(button.group);
    json["kind"] = enumName(button.kind);
    json["mode"] = enumName(button.mode);
    json["preMs"] = static_cast<std::int64_t>(button.preMs.count());
    json["postMs"] = static_cast<std::int64_t>(button.postMs.count());
    json["exclusionGroup"] = button.exclusionGroup ? Json(toUtf8(*button.exclusionGroup)) : Json();
    json["autoAdd"] = button.autoAdd;
    json["key"] = button.key ? Json(*button.key) : Json();
    json["x"] = static_cast<double>(button.bounds.left());
    json["y"] = static_cast<double>(button.bounds.top());
    json["w"] = static_cast<double>(button.bounds.width());
    json["h"] = static_cast<double>(button.bounds.height());
    json["color"] = button.color;
    json["shape"] = enumName(button.shape);
    json["font"] = enumName(button.font);
    return json;
}

static Result<ButtonDef> readButton(const Json &object, const QString &where)
{
    if (!object.is_object())
        return Result<ButtonDef>::failure(where + QStringLiteral("is not an object"));
    Reader in(object, where);
    ButtonDef button;
    button.id = in.requiredString("id");
    button.name = in.requiredString("name");
    button.group = in.optionalString("group").value_or(QString());
    button.kind = in.enumeration<ButtonKind>("kind", std::nullopt);
    button.mode = in.enumeration<CaptureMode>("mode", CaptureMode::automatic);
    button.preMs
        = std::chrono::milliseconds(limitedMilliseconds(in.number("preMs", false).value_or(5000)));
    button.postMs
        = std::chrono::milliseconds(limitedMilliseconds(in.number("postMs", false).value_or(3000)));
    button.exclusionGroup = in.optionalString("exclusionGroup");
    button.autoAdd = in.flag("autoAdd");
    if (auto key = in.number("key", false))
        button.key = static_cast<KeyId>(*key);
    const double x = in.real("x");
    const double y = in.real("y");
    const double w = in.real("w");
    const double h = in.real("h");
    button.bounds = QRectF(x, y, w, h);
    button.color = static_cast<Argb>(in.number("color", true).value_or(0) & 0xFFFFFFFF);
    button.shape = in.enumeration<ButtonShape>("shape", ButtonShape::rect);
    button.font = in.enumeration<FontPreset>("font", FontPreset::medium);
    if (in.failed())
        return Result<ButtonDef>::failure(in.error());
    return button;
}

Result<ButtonDef> buttonFromJson(const Json &object)
{
    return readButton(object, QString());
}

Json boardToJson(const Board &board)
{
    Json json = Json::object();
    json["format"] = kFormat;
    json["version"] = 1;
    json["name"] = toUtf8(board.name);
    json["background"] = enumName(board.background);
    json["color"] = board.color;
    json["imagePath"] = board.imagePath ? Json(toUtf8(*board.imagePath)) : Json();
    Json buttons = Json::array();
    for (const auto &button : board.buttons)
        buttons.push_back(buttonToJson(button));
    json["buttons"] = std::move(buttons);
    return json;
}

namespace {
enum class BadButton { refuseBoard, leaveOut };

Result<BoardLeavingOutButtons> readBoard(const Json &object, BadButton badButton)
{
    using Failure = Result<BoardLeavingOutButtons>;
    if (!object.is_object())
        return Failure::failure(QStringLiteral("Not a Kavrin board file"));
    const auto format = object.find("format");
    if (format == object.end() || *format != kFormat)
        return Failure::failure(QStringLiteral("Not a Kavrin board file"));

    Reader in(object, QString());
    BoardLeavingOutButtons read;
    Board &board = read.board;
    board.name = in.optionalString("name").value_or(QStringLiteral("Coding board"));
    board.background = in.enumeration<BoardBackground>("background", BoardBackground::plain);
    board.color = static_cast<Argb>(in.number("color", false).value_or(0xFF7F7F7F) & 0xFFFFFFFF);
    board.imagePath = in.optionalString("imagePath");
    const Json *buttons = in.member("buttons");
    if (!in.failed() && (!buttons || !buttons->is_array()))
        in.fail("buttons", buttons ? "is not a list" : "is missing");
    if (in.failed())
        return Failure::failure(in.error());

    board.buttons.reserve(buttons->size());
    for (std::size_t i = 0; i < buttons->size(); ++i) {
        auto button = readButton((*buttons)[i], QStringLiteral("Button %1: ").arg(i + 1));
        if (button)
            board.buttons.push_back(std::move(button).value());
        else if (badButton == BadButton::leaveOut)
            ++read.buttonsLeftOut;
        else
            return Failure::failure(button.error());
    }
    return read;
}
} // namespace

Result<Board> boardFromJson(const Json &object)
{
    auto read = readBoard(object, BadButton::refuseBoard);
    if (!read)
        return Result<Board>::failure(read.error());
    return std::move(read.value().board);
}

Result<BoardLeavingOutButtons> boardFromJsonLeavingOutButtons(const Json &object)
{
    return readBoard(object, BadButton::leaveOut);
}
