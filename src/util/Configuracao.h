#pragma once
// The workstation settings of Config.ini in the shop folder, every key in one
// table with its kind and default. Forms ask for a key by name
// (Configuracao::flag(Chave::VendaAbreOrcamento)) instead of spelling section
// and key themselves. Nothing is cached: every read opens the file again,
// since it is edited by hand and by other forms while the program runs.

#include <QColor>
#include <QDate>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <span>

// A colour as the old program stored it: a legacy colour value, written as
// its legacy colour name ("clRed", "clWindow") or as "$00BBGGRR" (blue in the
// high byte).
class CorLegada {
public:
    CorLegada() = default; // no colour

    // A name (any letter case), "$"/"0x" hex or a decimal number; an
    // unreadable text or an unknown value gives a colour that is not valid.
    static CorLegada deTexto(const QString &texto);
    static CorLegada deCor(const QColor &cor);
    // The raw legacy value: 0x00BBGGRR, or 0xFF0000nn for the system colour nn.
    static CorLegada deValor(quint32 valor);

    bool valida() const { return m_valida; }
    quint32 valor() const { return m_valor; }
    bool sistema() const { return m_valida && (m_valor & 0xFF000000u) != 0; }
    // The name when the value has one, otherwise "$00BBGGRR"; "" when not valid.
    QString texto() const;
    // System colours are drawn as the classic Windows scheme's fixed colours.
    QColor cor() const;

    // The names offered by a colour list: the sixteen basic colours, the four
    // extra ones, then the system colours.
    static QStringList nomes();

    friend bool operator==(const CorLegada &, const CorLegada &) = default;

private:
    quint32 m_valor = 0;
    bool m_valida = false;
};

enum class TipoConfiguracao {
    SimNao, // "S" / "N"
    UmZero, // "1" / "0"
    Inteiro,
    Decimal, // decimal comma
    Texto,
    Caminho, // Windows "\" read back as "/"
    Cor, // CorLegada text
    Data, // "dd/mm/yyyy"; empty or a blank mask is no date
    Senha, // kept scrambled in the file
};

enum class Chave {
    ImagensSplash,
    ImagensPapelParede,
    ImagensFundoBotao,
    ImagensImagemFatura,
    RelatoriosPasta,
    RelatoriosCarneLaser,
    ImpressoraVerRecibo,
    ImpressoraVerComprovante,
    ImpressoraGeraComprovante,
    ImpressoraOrcamentoCupom,
    ImpressoraOrcamentoAvulsoCupom,
    ImpressoraMargemSuperior,
    ImpressoraPrintPadrao,
    ImpressoraCupomSimples,
    ImpressoraSelecionaTipoImpressao,
    ImpressoraBematech,
    ImpressoraImpFicha,
    VendaAbreOrcamento,
    VendaFixaSenha,
    VendaSenhaFixada,
    VendaAcrescimo,
    VendaDesconto,
    VendaEditaPreco,
    VendaBloqueiaEstoque,
    VendaUsarMedida,
    VendaVendaRapida,
    VendaVendaRapidaLeitor,
    VendaOrdemItens,
    VendaCorTelaVenda,
    VendaImprimeCarne,
    VendaAvisaEstoqueNegativo,
    VendaDataBasePesquisaVenda,
    OrcamentoDescontoPorcentagem,
    OrcamentoAcrescimoPorcentagem,
    EstoqueAlteraEstoque,
    EtiquetaMargemSuperior,
    EtiquetaMargemEsquerda,
    EtiquetaAltura,
    EtiquetaColuna,
    ZebraModelo,
    ZebraDpi,
    ZebraMemoria,
    ZebraTipoCodigoBarra,
    ZebraPortaImpressora,
    ZebraEsquerdaDescricao,
    ZebraEsquerdaCodigo,
    ZebraEsquerdaCodBarra,
    ZebraEsquerdaRazao,
    ZebraEsquerdaPreco,
    ZebraAvancoEtiqueta,
    ZebraAlturaCodigo,
    ZebraAlturaBarra,
    ZebraAlturaPreco,
    ZebraFonteCodigo,
    ZebraFontePreco,
    ZebraLarguraBarra1,
    ZebraLarguraBarra2,
    CaminhoRegistradora,
    PortasLpt1,
    PortasLpt2,
    PortasLpt3,
    SegurancaChaveSenha,
    ProgramasCalculadora,
};

struct ItemConfiguracao {
    Chave chave;
    const char *secao;
    const char *nome;
    TipoConfiguracao tipo;
    // What a missing or empty key means to the forms that read it.
    const char *padrao;
    // Whether the parameters form shows and saves the key.
    bool parametros = false;
    // Whole numbers outside the range read as the default.
    int minimo = std::numeric_limits<int>::min();
    int maximo = std::numeric_limits<int>::max();
};

namespace Configuracao {

// Every key, in the order of Chave.
std::span<const ItemConfiguracao> itens();
const ItemConfiguracao &item(Chave chave);

// The trimmed text of the key, or its default when missing or empty. Paths
// come with "/" separators, the fixed password unscrambled.
QString texto(Chave chave);

// A "S"/"N" (or "1"/"0") key: only the letter opposite to its default changes
// it, exactly as written ("s" is not "S"), as the forms have always tested.
bool flag(Chave chave);
// The default when the text is not a whole number or is out of the key's range.
int inteiro(Chave chave);
// A decimal comma or point; the default when the text is not a number.
double decimal(Chave chave);
// The default colour when the text is not a colour.
CorLegada cor(Chave chave);
// Not valid when there is no date.
QDate data(Chave chave);

// A report template of the report folder; an empty folder is the shop folder,
// a relative one lies under it.
QString arquivoRelatorio(const QString &nome);

// The picture a path key names (IMAGENS): a relative path lies under the
// shop folder. Only a readable regular file of at most kTamanhoMaximoImagem
// bytes is decoded; anything else (no key, a folder, a device, a broken or
// huge picture) gives a null image.
inline constexpr qint64 kTamanhoMaximoImagem = 32 * 1024 * 1024;
QImage imagem(Chave chave);
// The bytes of the picture file at `caminho` (relative: under the shop
// folder) under the same rules: empty when it is not a readable regular file
// of at most kTamanhoMaximoImagem bytes that decodes as a picture.
QByteArray bytesImagem(const QString &caminho);

// Texts as the keys store them.
QString textoFlag(Chave chave, bool ligado); // "S"/"N", or "1"/"0" for UmZero keys
QString textoDecimal(double valor); // decimal comma, no thousands separator
QString textoData(const QDate &data); // "dd/mm/yyyy", "" for no date

// Values by key, as texto() gives them and as gravar() takes them.
using Valores = QMap<Chave, QString>;

// Every key's current value, read from one look at the file.
Valores valoresAtuais();
// The parameters form's keys, with their current values.
Valores valoresParametros();

// Writes the keys in one replacement of the file: every other line, comment
// and section stays as it was; the fixed password is scrambled. False, and the
// file unchanged, when it could not be written.
bool gravar(const Valores &valores, QString *erro = nullptr);
bool gravar(Chave chave, const QString &valor, QString *erro = nullptr);
// Writes every key of the table with its current value.
bool gravarTodas(QString *erro = nullptr);

} // namespace Configuracao
