#include "util/untBiblioteca.h"

#include "platform/format/Decimal.h"
#include "platform/format/DisplayFormat.h"
#include "platform/format/Latin1.h"
#include "util/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QtDebug>

namespace {

QString &pastaProgramaDefinida()
{
    static QString pasta;
    return pasta;
}

std::function<void(const QString &)> &avisoErro()
{
    static std::function<void(const QString &)> aviso;
    return aviso;
}

void mostrarErro(const QString &mensagem)
{
    if (avisoErro())
        avisoErro()(mensagem);
    else
        qWarning().noquote() << mensagem;
}

bool somenteDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digito(QChar c)
{
    return c.unicode() - u'0';
}

// 11 - (weighted sum mod 11), 0 when that is 10 or 11.
int digitoModulo11(const QString &digitos, const QList<int> &pesos)
{
    int soma = 0;
    for (int i = 0; i < pesos.size(); ++i)
        soma += digito(digitos[i]) * pesos[i];
    const int resto = 11 - soma % 11;
    return resto >= 10 ? 0 : resto;
}

bool ehBranco(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

} // namespace

// ---- Shop folder and settings -------------------------------------------

QString PastaPrograma()
{
    QString &pasta = pastaProgramaDefinida();
    if (pasta.isEmpty())
        pasta = QDir::currentPath();
    return pasta;
}

void DefinirPastaPrograma(const QString &pasta)
{
    pastaProgramaDefinida() = caminhoLocal(pasta);
}

QString ArquivoPrograma(const QString &nome)
{
    return QDir(PastaPrograma()).filePath(nome);
}

QString ArquivoConfig()
{
    return ArquivoPrograma(QStringLiteral("Config.ini"));
}

void DefinirAvisoErro(std::function<void(const QString &)> aviso)
{
    avisoErro() = std::move(aviso);
}

// ---- Text -----------------------------------------------------------------

QString AllTrim(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehBranco(texto[inicio]))
        ++inicio;
    while (fim > inicio && ehBranco(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString RecusaCaracteres(const QString &campo, const QString &texto)
{
    if (qel::latin1::storedAsTyped(texto))
        return {};
    return QStringLiteral("O campo \"%1\" tem caracteres que não podem ser gravados. "
                          "Use letras (com ou sem acento), números e sinais comuns.")
        .arg(campo);
}

QString Replicar(const QString &texto, int vezes)
{
    return vezes <= 0 ? QString() : texto.repeated(vezes);
}

QString SomenteNumeros(const QString &texto)
{
    QString numeros;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            numeros += c;
    return numeros;
}

QString ZerosEsquerda(const QString &texto, int largura)
{
    const qsizetype zeros = largura - texto.size();
    return QString(qMax<qsizetype>(0, zeros), u'0') + AllTrim(texto);
}

QString CopiarAte(const QString &texto, QChar delimitador)
{
    const qsizetype pos = texto.indexOf(delimitador);
    return pos < 0 ? texto : texto.left(pos);
}

QString AlinharDireita(const QString &texto, int largura)
{
    return texto.rightJustified(qMax(0, largura), u' ', true);
}

QString AlinharEsquerda(const QString &texto, int largura)
{
    return texto.leftJustified(qMax(0, largura), u' ', true);
}

QString CompletarEspacos(const QString &texto, int largura)
{
    return texto.leftJustified(qMax(0, largura), u' ', true);
}

QString RemoverMascara(const QString &texto)
{
    QString limpo;
    for (QChar c : texto)
        if (!QStringView(u"./,-(): ").contains(c))
            limpo += c;
    return limpo;
}

QString RemoverAcentos(const QString &texto)
{
    static const struct {
        const char16_t *letras;
        QChar base;
    } tabela[] = {
        {u"ÀÁÂÃÄàáâãä", u'A'}, {u"Çç", u'C'}, {u"ÈÉÊËèéêë", u'E'}, {u"ÌÍÎÏìíîï", u'I'},
        {u"Ññ", u'N'}, {u"ÒÓÔÕÖòóôõö", u'O'}, {u"ÙÚÛÜùúûü", u'U'},
    };
    QString saida = texto;
    for (QChar &c : saida) {
        for (const auto &linha : tabela) {
            if (QStringView(linha.letras).contains(c)) {
                c = linha.base;
                break;
            }
        }
    }
    return saida;
}

// ---- Documents --------------------------------------------------------------

bool ValidarCPF(const QString &cpf)
{
    if (cpf.size() != 11 || !somenteDigitos(cpf))
        return false;
    const int primeiro = digitoModulo11(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int segundo = digitoModulo11(cpf.left(9) + QString::number(primeiro),
                                       {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return primeiro == digito(cpf[9]) && segundo == digito(cpf[10]);
}

bool ValidarCNPJ(const QString &cnpj)
{
    if (cnpj.size() != 14 || !somenteDigitos(cnpj))
        return false;
    const int primeiro = digitoModulo11(cnpj, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int segundo = digitoModulo11(cnpj.left(12) + QString::number(primeiro),
                                       {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return primeiro == digito(cnpj[12]) && segundo == digito(cnpj[13]);
}

QString DigitoEAN(const QString &codigo)
{
    if (!somenteDigitos(codigo))
        return QStringLiteral("11");
    int soma = 0;
    int peso = 3;
    for (qsizetype i = codigo.size() - 1; i >= 0; --i) {
        soma += digito(codigo[i]) * peso;
        peso = peso == 3 ? 1 : 3;
    }
    return QString::number(soma % 10 == 0 ? 0 : 10 - soma % 10);
}

bool ValidarEAN(const QString &codigo)
{
    if (codigo.size() < 2 || !somenteDigitos(codigo))
        return false;
    return DigitoEAN(codigo.left(codigo.size() - 1)) == codigo.right(1);
}

QString FormatarCNPJCPF(const QString &documento)
{
    const QString digitos = SomenteNumeros(documento);
    const QString mascara = digitos.size() == 14 ? QStringLiteral("99.999.999/9999-99")
                                                 : QStringLiteral("999.999.999-99");
    QString saida;
    qsizetype proximo = 0;
    for (QChar c : mascara) {
        if (c == u'9')
            saida += proximo < digitos.size() ? digitos[proximo++] : u' ';
        else
            saida += c;
    }
    return saida;
}

// ---- Dates, times and numbers ---------------------------------------------

bool ValidarData(const QString &data)
{
    if (qel::fmt::isBlankDate(data) || qel::fmt::parseDate(data))
        return true;
    mostrarErro(QStringLiteral("Data Inválida"));
    return false;
}

bool ValidarHora(const QString &hora)
{
    return qel::fmt::isBlankTime(hora) || qel::fmt::parseTime(hora).has_value();
}

QString NomeMes(int mes, bool abreviado)
{
    static const char16_t *const nomes[] = {
        u"JANEIRO", u"FEVEREIRO", u"MARÇO", u"ABRIL", u"MAIO", u"JUNHO",
        u"JULHO", u"AGOSTO", u"SETEMBRO", u"OUTUBRO", u"NOVEMBRO", u"DEZEMBRO",
    };
    if (mes < 1 || mes > 12)
        return QString();
    const QString nome = QString::fromUtf16(nomes[mes - 1]);
    return abreviado ? nome.left(3) : nome;
}

QString DiaSemana(const QString &data)
{
    const std::optional<QDate> dia = qel::fmt::parseDate(data);
    if (!dia)
        return QString();
    return QString::number(dia->dayOfWeek() % 7 + 1);
}

QString ProximoDiaUtil(const QDate &data)
{
    if (data.dayOfWeek() == Qt::Saturday)
        return qel::fmt::formatDate(data.addDays(2));
    if (data.dayOfWeek() == Qt::Sunday)
        return qel::fmt::formatDate(data.addDays(1));
    return qel::fmt::formatDate(data);
}

double Arredondar(double valor, int casas)
{
    return qel::decimal::toDouble(qel::decimal::roundDouble(valor, qMax(0, casas)));
}

// ---- Settings files ---------------------------------------------------------

QString LerIni(const QString &arquivo, const QString &secao, const QString &chave)
{
    return IniFile::read(arquivo, secao, chave);
}

bool GravarIni(const QString &arquivo, const QString &secao, const QString &chave,
               const QString &valor, QString *erro)
{
    return IniFile::write(arquivo, secao, chave, valor, erro);
}

// ---- Password scrambler -----------------------------------------------------

QString ChaveCriptografiaPadrao()
{
    return QStringLiteral("VQJXXVBOTHD0WTFLHBMUAPTT0ZN3X0PDQXRYON8J1DYBV7ZXG02VDHLDSUN7AV 8BPPXX71C9JEQQA3QIFPUW23YDESOK5");
}

QString ChaveCriptografia()
{
    const QString chave = LerIni(ArquivoConfig(), QStringLiteral("SEGURANCA"), QStringLiteral("chave_senha"));
    return chave.isEmpty() ? ChaveCriptografiaPadrao() : chave;
}

QString Criptografar(const QString &modo, const QString &texto)
{
    return Criptografar(modo, texto, ChaveCriptografia());
}

QString Criptografar(const QString &modo, const QString &texto, const QString &chave)
{
    if (texto.isEmpty() || chave.isEmpty())
        return QString();
    const QByteArray codigoChave = qel::latin1::encode(chave);
    qsizetype posicaoChave = 0;
    auto proximaChave = [&]() -> int {
        const int c = quint8(codigoChave[posicaoChave]);
        posicaoChave = (posicaoChave + 1) % codigoChave.size();
        return c;
    };
    auto hex = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };

    if (modo == QLatin1String("C")) {
        // One generator for the whole run, seeded once by the system.
        int inicio = int(QRandomGenerator::global()->bounded(256));
        QString saida = hex(inicio);
        for (const char c : qel::latin1::encode(texto)) {
            int v = (quint8(c) + inicio) % 255;
            v ^= proximaChave();
            saida += hex(v);
            inicio = v;
        }
        return saida;
    }
    if (modo == QLatin1String("D")) {
        bool ok = false;
        int inicio = texto.left(2).toInt(&ok, 16);
        if (!ok)
            return QString();
        QByteArray saida;
        for (qsizetype i = 2; i + 1 < texto.size(); i += 2) {
            const int par = texto.mid(i, 2).toInt(&ok, 16);
            if (!ok)
                return QString();
            const int t = proximaChave() ^ par;
            saida += char(t > inicio ? t - inicio : t + 255 - inicio);
            inicio = par;
        }
        return qel::latin1::decode(saida);
    }
    return QString();
}

// ---- Audit log --------------------------------------------------------------

bool GravarLog(const QString &usuario, const QString &registro, const QString &observacao,
               const QString &nomeLog, QString *erro)
{
    // A bare name: the log always lands in the shop folder.
    QString nome = QFileInfo(caminhoLocal(nomeLog)).fileName();
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto >= 0)
        nome.truncate(ponto);
    nome += QLatin1String(".log");

    const QDateTime agora = QDateTime::currentDateTime();
    QString dados = QStringLiteral("Usuário : ") + usuario + QStringLiteral(" Reg.: ") + registro
                    + QStringLiteral(" Obs.: ") + observacao;
    // A record is always its three lines, whatever the texts hold.
    dados.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    const QString registroLog = qel::fmt::formatDate(agora.date()) + u' ' + qel::fmt::formatTime(agora.time(), true)
        + QLatin1String("\r\n") + dados + QLatin1String("\r\n") + QString(70, u'-') + QLatin1String("\r\n");

    QFile arquivo(ArquivoPrograma(nome));
    // One write per record, so a record is never split by another's.
    const QByteArray bytes = qel::latin1::encode(registroLog);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append) || arquivo.write(bytes) != bytes.size()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(arquivo.fileName(), arquivo.errorString());
        return false;
    }
    return true;
}

// ---- Screen, keyboard and printers -----------------------------------------

void AjustarResolucao(QObject *form)
{
    if (!form || !qGuiApp)
        return;
    QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // Widgets expose "geometry", windows their four coordinates.
    const bool temGeometria = form->property("geometry").isValid();
    QRect janela = temGeometria ? form->property("geometry").toRect()
                                : QRect(form->property("x").toInt(), form->property("y").toInt(),
                                        form->property("width").toInt(), form->property("height").toInt());
    if (janela.isEmpty())
        return;
    janela.setWidth(qMin(janela.width(), area.width()));
    janela.setHeight(qMin(janela.height(), area.height()));
    janela.moveLeft(qBound(area.left(), janela.left(), area.right() - janela.width() + 1));
    janela.moveTop(qBound(area.top(), janela.top(), area.bottom() - janela.height() + 1));
    if (temGeometria) {
        form->setProperty("geometry", janela);
    } else {
        form->setProperty("x", janela.x());
        form->setProperty("y", janela.y());
        form->setProperty("width", janela.width());
        form->setProperty("height", janela.height());
    }
}

void LimparCampos(QObject *form)
{
    if (!form)
        return;
    // By class name, so this library needs no widgets of its own; the
    // project's own edits derive from these. An edit's inner parts (the line
    // edit inside a spin box) are the edit's business and are not visited.
    const QList<QPointer<QObject>> filhos(form->children().cbegin(), form->children().cend());
    for (const QPointer<QObject> &filho : filhos) {
        if (!filho)
            continue;
        if (filho->inherits("QLineEdit")) {
            filho->setProperty("text", QString());
        } else if (filho->inherits("QTextEdit") || filho->inherits("QPlainTextEdit")) {
            filho->setProperty("plainText", QString());
        } else if (filho->inherits("QSpinBox") || filho->inherits("QDoubleSpinBox")) {
            filho->setProperty("value", filho->property("minimum"));
        } else if (filho->inherits("QDateTimeEdit")) {
            filho->setProperty("dateTime", filho->property("minimumDateTime"));
        } else {
            LimparCampos(filho);
        }
    }
}

bool TeclaAtiva(int codigoTecla)
{
    QString luz;
    switch (codigoTecla) {
    case 0x14: luz = QStringLiteral("capslock"); break;
    case 0x90: luz = QStringLiteral("numlock"); break;
    case 0x91: luz = QStringLiteral("scrolllock"); break;
    default: return false;
    }
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList nomes = leds.entryList({QStringLiteral("*::") + luz}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &nome : nomes) {
        QFile brilho(leds.filePath(nome + QStringLiteral("/brightness")));
        if (brilho.open(QIODevice::ReadOnly) && brilho.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

QStringList ListarImpressoras()
{
    return QStringList{QStringLiteral("LPT1")} + QPrinterInfo::availablePrinterNames();
}

QString CaminhoPortaImpressora(const QString &porta)
{
    const QString nome = porta.trimmed();
    if (!nome.startsWith(QLatin1String("LPT"), Qt::CaseInsensitive))
        return nome;
    const QString definido = LerIni(ArquivoConfig(), QStringLiteral("PORTAS"), nome.toUpper());
    if (!definido.isEmpty())
        return caminhoLocal(definido);
    bool ok = false;
    const int numero = nome.mid(3).toInt(&ok);
    return QStringLiteral("/dev/lp%1").arg(ok && numero > 0 ? numero - 1 : 0);
}

// ---------------------------------------------------------------- generators

#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QRegularExpression>

qint64 ValorGenerator(const QString &generator, fb::Connection &conexao)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!identifier.match(generator).hasMatch())
        throw fb::Error::local(QStringLiteral("Nome de gerador inválido: \"%1\"").arg(generator));
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction transacao(conexao, options);
    fb::Statement consulta(transacao, QStringLiteral("Select Cast(Gen_Id(%1,0) as Integer) as Codigo From Rdb$Database")
                                           .arg(generator));
    consulta.execute(transacao);
    return consulta.value(QStringLiteral("Codigo")).toLongLong();
}
