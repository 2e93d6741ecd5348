#include "platform/dbase/DbfTable.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace qel::dbase {

namespace {

// shapelib derives the file's name from the one it is given (".dbf", then
// ".DBF") and may look for a ".cpg" beside it; its hooks take no context, so
// the file meant is handed to them here, for the one call that opens it.
thread_local QByteArray t_arquivo;
thread_local bool t_falhou = false;
thread_local QByteArray t_mensagem;

bool ehTabela(const char *nome)
{
    const size_t n = std::strlen(nome);
    return n >= 4 && (std::strcmp(nome + n - 4, ".dbf") == 0 || std::strcmp(nome + n - 4, ".DBF") == 0);
}

SAFile abrir(const char *nome, const char *modo)
{
    if (!ehTabela(nome))
        return nullptr; // no .cpg: the header's byte names the code page
    return reinterpret_cast<SAFile>(std::fopen(t_arquivo.constData(), modo));
}

SAOffset ler(void *p, SAOffset tamanho, SAOffset n, SAFile f)
{
    return std::fread(p, tamanho, n, reinterpret_cast<FILE *>(f));
}

SAOffset escrever(void *p, SAOffset tamanho, SAOffset n, SAFile f)
{
    const SAOffset escritos = std::fwrite(p, tamanho, n, reinterpret_cast<FILE *>(f));
    if (escritos != n)
        t_falhou = true;
    return escritos;
}

SAOffset posicionar(SAFile f, SAOffset posicao, int origem)
{
    return std::fseek(reinterpret_cast<FILE *>(f), long(posicao), origem);
}

SAOffset posicao(SAFile f)
{
    return SAOffset(std::ftell(reinterpret_cast<FILE *>(f)));
}

int descarregar(SAFile f)
{
    const int r = std::fflush(reinterpret_cast<FILE *>(f));
    if (r != 0)
        t_falhou = true;
    return r;
}

int fechar(SAFile f)
{
    const int r = std::fclose(reinterpret_cast<FILE *>(f));
    if (r != 0)
        t_falhou = true;
    return r;
}

int remover(const char *nome)
{
    Q_UNUSED(nome);
    return 0; // shapelib removes only its .cpg; nothing of ours
}

void erro(const char *mensagem)
{
    t_mensagem = mensagem;
}

SAHooks ganchos()
{
    SAHooks h;
    SASetupDefaultHooks(&h);
    h.FOpen = abrir;
    h.FRead = ler;
    h.FWrite = escrever;
    h.FSeek = posicionar;
    h.FTell = posicao;
    h.FFlush = descarregar;
    h.FClose = fechar;
    h.Remove = remover;
    h.Error = erro;
    return h;
}

QString nomeArquivo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

} // namespace

QString findFile(const QString &folder, const QString &name)
{
    const QDir pasta(folder);
    if (folder.isEmpty() || !pasta.exists())
        return QString();
    if (QFileInfo(pasta.filePath(name)).isFile())
        return pasta.filePath(name);
    const QStringList nomes = pasta.entryList(QDir::Files | QDir::Hidden);
    for (const QString &nome : nomes)
        if (nome.compare(name, Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    return QString();
}

struct DbfReader::Handle {
    DBFHandle dbf = nullptr;
    ~Handle()
    {
        if (dbf)
            DBFClose(dbf);
    }
};

DbfReader::DbfReader() = default;
DbfReader::~DbfReader() = default;

void DbfReader::close()
{
    m_handle.reset();
    m_fields.clear();
    m_offsets.clear();
    m_record = -1;
    m_tuple = nullptr;
}

bool DbfReader::open(const QString &path)
{
    close();
    m_path = path;
    m_error.clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_error = QStringLiteral("Arquivo %1 não encontrado.").arg(nomeArquivo(path));
        return false;
    }
    const QString danificado = QStringLiteral("O arquivo %1 não é uma tabela dBase legível.").arg(nomeArquivo(path));
    SAHooks h = ganchos();
    t_arquivo = QFile::encodeName(path);
    t_mensagem.clear();
    DBFHandle dbf = DBFOpenLL(t_arquivo.constData(), "rb", &h);
    if (!dbf) {
        m_error = danificado;
        return false;
    }
    m_handle = std::make_unique<Handle>();
    m_handle->dbf = dbf;
    // The header's own sizes must agree with its fields and with the file.
    int largura = 1;
    for (int i = 0; i < dbf->nFields; ++i) {
        char nome[XBASE_FLDNAME_LEN_READ + 1] = {};
        int tamanho = 0;
        int decimais = 0;
        DBFGetFieldInfo(dbf, i, nome, &tamanho, &decimais);
        FieldDef campo;
        campo.name = QString::fromLatin1(nome).trimmed();
        campo.type = dbf->pachFieldType[i];
        campo.width = dbf->panFieldSize[i];
        campo.decimals = dbf->panFieldDecimals[i];
        m_fields.append(campo);
        m_offsets.append(dbf->panFieldOffset[i]);
        largura += campo.width;
        if (campo.type == 'I' && campo.width != 4) {
            close();
            m_error = danificado;
            return false;
        }
    }
    const qint64 tamanhoArquivo = QFileInfo(path).size();
    if (dbf->nFields <= 0 || largura != dbf->nRecordLength || dbf->nRecords < 0
        || qint64(dbf->nHeaderLength) + qint64(dbf->nRecords) * dbf->nRecordLength > tamanhoArquivo) {
        close();
        m_error = danificado;
        return false;
    }
    m_driver = quint8(dbf->iLanguageDriver);
    m_codePage = codePageOfLanguageDriver(m_driver);
    return true;
}

int DbfReader::indexOf(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DbfReader::recordCount() const
{
    return m_handle ? m_handle->dbf->nRecords : 0;
}

bool DbfReader::next()
{
    m_tuple = nullptr;
    if (!m_handle)
        return false;
    DBFHandle dbf = m_handle->dbf;
    while (m_record + 1 < dbf->nRecords) {
        ++m_record;
        const char *tupla = DBFReadTuple(dbf, m_record);
        if (!tupla) {
            m_error = QStringLiteral("Não foi possível ler o registro %1 do arquivo %2.")
                          .arg(m_record + 1)
                          .arg(nomeArquivo(m_path));
            m_record = dbf->nRecords;
            return false;
        }
        if (tupla[0] == '*')
            continue; // deleted
        m_tuple = tupla;
        return true;
    }
    m_record = dbf->nRecords;
    return false;
}

QByteArray DbfReader::raw(int field) const
{
    if (!m_tuple || field < 0 || field >= m_fields.size())
        return QByteArray();
    return QByteArray(m_tuple + m_offsets.at(field), m_fields.at(field).width);
}

QVariant DbfReader::value(int field) const
{
    if (!m_tuple || field < 0 || field >= m_fields.size())
        return QVariant();
    const FieldDef &campo = m_fields.at(field);
    const QByteArray bytes = raw(field);
    switch (campo.type) {
    case 'I': {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes.at(i));
        return QVariant(static_cast<qint32>(v));
    }
    case 'N':
    case 'F': {
        QByteArray t = bytes.trimmed();
        if (t.isEmpty())
            return QVariant();
        t.replace(',', '.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case 'D': {
        const QByteArray t = bytes.trimmed();
        const QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L': {
        const char c = bytes.isEmpty() ? ' ' : bytes.at(0);
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
            return QVariant(true);
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
            return QVariant(false);
        return QVariant();
    }
    default: {
        qsizetype fim = bytes.size();
        while (fim > 0 && (bytes.at(fim - 1) == ' ' || bytes.at(fim - 1) == '\0'))
            --fim;
        return QVariant(decode(bytes.left(fim), m_codePage));
    }
    }
}

struct DbfWriter::Handle {
    DBFHandle dbf = nullptr;
    ~Handle()
    {
        if (dbf)
            DBFClose(dbf);
    }
};

DbfWriter::DbfWriter() = default;
DbfWriter::~DbfWriter() = default;

bool DbfWriter::create(const QString &path, const QList<FieldDef> &fields, quint8 languageDriver)
{
    m_handle.reset();
    m_path = path;
    m_fields = fields;
    m_error.clear();
    m_failed = false;
    m_records = 0;
    m_codePage = codePageOfLanguageDriver(languageDriver);
    SAHooks h = ganchos();
    t_arquivo = QFile::encodeName(path);
    t_falhou = false;
    const QByteArray pagina = "LDID/" + QByteArray::number(languageDriver);
    DBFHandle dbf = DBFCreateLL(t_arquivo.constData(), pagina.constData(), &h);
    if (!dbf) {
        m_failed = true;
        m_error = QStringLiteral("Não foi possível criar o arquivo %1: %2")
                      .arg(nomeArquivo(path), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_handle = std::make_unique<Handle>();
    m_handle->dbf = dbf;
    m_recordLength = 1;
    for (const FieldDef &campo : fields) {
        if (DBFAddNativeFieldType(dbf, campo.name.toLatin1().constData(), campo.type, campo.width, campo.decimals)
            < 0) {
            m_error = QStringLiteral("O campo %1 não pôde ser criado no arquivo %2.").arg(campo.name, nomeArquivo(path));
            m_failed = true;
            m_handle.reset();
            return false;
        }
        m_recordLength += campo.width;
    }
    return true;
}

int DbfWriter::indexOf(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DbfWriter::formatValue(const FieldDef &field, const QVariant &value, CodePage pagina, QByteArray *bytes,
                            QString *error)
{
    const int w = field.width;
    if (!value.isValid() || value.isNull()) {
        *bytes = field.type == 'I' ? QByteArray(4, '\0') : QByteArray(w, ' ');
        return true;
    }
    switch (field.type) {
    case 'I': {
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        if (!ok || v < INT32_MIN || v > INT32_MAX) {
            *error = QStringLiteral("O valor %1 não cabe no campo %2.").arg(value.toString(), field.name);
            return false;
        }
        const auto u = static_cast<quint32>(static_cast<qint32>(v));
        bytes->resize(4);
        for (int i = 0; i < 4; ++i)
            (*bytes)[i] = char((u >> (8 * i)) & 0xFF);
        return true;
    }
    case 'N':
    case 'F': {
        bool ok = false;
        const double v = value.toDouble(&ok);
        const QByteArray texto = QByteArray::number(v, 'f', field.decimals);
        if (!ok || texto.size() > w) {
            *error = QStringLiteral("O valor %1 não cabe no campo %2 (%3 posições).")
                         .arg(value.toString(), field.name)
                         .arg(w);
            return false;
        }
        *bytes = texto.rightJustified(w, ' ');
        return true;
    }
    case 'D': {
        const QDate d = value.toDate();
        *bytes = d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toLatin1().leftJustified(w, ' ', true)
                             : QByteArray(w, ' ');
        return true;
    }
    case 'L':
        *bytes = QByteArray(1, value.toBool() ? 'T' : 'F').leftJustified(w, ' ', true);
        return true;
    default:
        *bytes = encode(value.toString(), pagina).left(w).leftJustified(w, ' ');
        return true;
    }
}

bool DbfWriter::append(const QVariantList &values)
{
    if (!m_handle)
        return false;
    QByteArray registro(1, ' ');
    registro.reserve(m_recordLength);
    for (int i = 0; i < m_fields.size(); ++i) {
        QByteArray bytes;
        if (!formatValue(m_fields.at(i), i < values.size() ? values.at(i) : QVariant(), m_codePage, &bytes,
                         &m_error))
            return false;
        registro += bytes;
    }
    t_falhou = false;
    if (!DBFWriteTuple(m_handle->dbf, m_records, registro.data()) || t_falhou) {
        m_error = QStringLiteral("Não foi possível gravar no arquivo %1.").arg(nomeArquivo(m_path));
        m_failed = true;
        return false;
    }
    ++m_records;
    return true;
}

bool DbfWriter::close()
{
    if (!m_handle)
        return !m_failed;
    t_falhou = false;
    DBFHandle dbf = m_handle->dbf;
    m_handle->dbf = nullptr;
    m_handle.reset();
    DBFClose(dbf);
    const qint64 esperado = 32 + 32 * qint64(m_fields.size()) + 1 + qint64(m_records) * m_recordLength;
    if (t_falhou || QFileInfo(m_path).size() < esperado) {
        m_error = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nomeArquivo(m_path));
        m_failed = true;
    }
    return !m_failed;
}

} // namespace qel::dbase
