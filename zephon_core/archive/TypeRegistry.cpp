#include "zephon_core/archive/TypeRegistry.h"

#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <stdexcept>

namespace Archive {

namespace {

struct Tables
{
    std::map<int, RegistryEntry> byCode;
    std::map<QString, RegistryEntry> byName;
};

Tables &tables()
{
    static Tables instance;
    return instance;
}

std::string latin1(const QString &format, const QString &argument)
{
    return format.arg(argument).toLatin1().toStdString();
}

// The framework's value and structural types without factories; the stored
// structural classes (52 ObjectBase, 53 DirectoryBase, 55 ObjectTag) register
// beside their classes. Code 17 names the QPoint element of the streams, which
// the text form must be able to write and read; 15 stays unused.
const TypeRegistration s_frameworkTypes[] = {
    {0, "int32"},      {1, "int16"},       {2, "int8"},       {3, "uint32"},
    {4, "uint16"},     {5, "uint8"},       {6, "vector"},     {7, "list"},
    {8, "map"},        {9, "set"},         {10, "float"},     {11, "double"},
    {12, "bool"},      {13, "string"},     {14, "QUuid"},     {16, "pair"},
    {17, "QPoint"},    {18, "NULL"},       {19, "bitset"},    {20, "QHash"},
    {21, "QByteArray"},
    {22, "QDateTime"}, {23, "QDate"},      {24, "bitvector"}, {25, "QTime"},
    {26, "QRect"},     {27, "QSize"},      {28, "uint64"},    {29, "QPointF"},
    {30, "QSizeF"},    {31, "QList"},      {32, "QVariant"},  {33, "QStringList"},
    {34, "array"},     {35, "DateTime"},   {36, "int64"},     {37, "optional"},
    {38, "QRectF"},    {39, "variant"},
    {50, "OldFormatArchiveDatabase"},      {51, "ArchiveArray"},
    {54, "ArchiveFileObjectPtr"},          {56, "ArchiveDatabase"},
};

} // namespace

void registerType(const RegistryEntry &entry)
{
    Tables &t = tables();
    if (t.byCode.count(entry.code))
        throw std::logic_error(latin1(QStringLiteral("Duplicate registration for code %1"),
                                      QString::number(entry.code)));
    t.byCode.emplace(entry.code, entry);
    // A shared name stands for its lowest code, whatever order the static
    // registrations of the libraries happen to run in.
    const auto named = t.byName.find(entry.name);
    if (named == t.byName.end())
        t.byName.emplace(entry.name, entry);
    else if (entry.code < named->second.code)
        named->second = entry;
}

int typeCodeOf(const QString &name)
{
    const Tables &t = tables();
    const auto it = t.byName.find(name);
    if (it == t.byName.end())
        throw std::runtime_error(latin1(QStringLiteral("Bad registry lookup, string %1"), name));
    return it->second.code;
}

QString typeNameOf(int code)
{
    const Tables &t = tables();
    const auto it = t.byCode.find(code);
    if (it == t.byCode.end())
        throw std::runtime_error(latin1(QStringLiteral("Bad registry lookup, number %1"),
                                        QString::number(code)));
    return it->second.name;
}

std::unique_ptr<ObjectBase> makeObject(int code)
{
    const Tables &t = tables();
    const auto it = t.byCode.find(code);
    if (it == t.byCode.end())
        throw std::runtime_error(latin1(QStringLiteral("Bad registry lookup, id %1"),
                                        QString::number(code)));
    if (!it->second.factory)
        throw std::runtime_error(latin1(QStringLiteral("Trying to make an abstract object, id %1"),
                                        QString::number(code)));
    return it->second.factory();
}

std::vector<RegistryEntry> registeredTypes()
{
    std::vector<RegistryEntry> entries;
    for (const auto &[code, entry] : tables().byCode)
        entries.push_back(entry);
    return entries;
}

TypeRegistration::TypeRegistration(int code, const char *name, ObjectFactory factory)
{
    registerType(RegistryEntry{code, QString::fromLatin1(name), factory});
}

} // namespace Archive
