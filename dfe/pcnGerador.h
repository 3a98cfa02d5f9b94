#pragma once
// pcnGerador: TGerador, the one writer through which every fiscal XML of the
// system is produced.  A document writer calls it element by element, in
// document order: wGrupo opens or closes a group, wCampo writes one field
// with its layout identifier, tag, size limits, occurrence and value.  The
// writer formats the value by its field type, escapes it, checks the limits
// and, instead of failing, collects readable alerts in ListaDeAlertas.  The
// same calls may fill a pipe-separated TXT companion from a TXT layout.

#include "dfe/pcnConversao.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace pcnGerador {

// The writer's options.
struct TGeradorOpcoes {
  QChar DecimalChar = QLatin1Char('.');
  bool SomenteValidar = false;      // check and alert only; fields add no text
  bool IdentarXML = false;          // indent with blanks, CR LF after every element line
  bool RetirarEspacos = true;       // collapse runs of blanks in prepared text
  bool RetirarAcentos = true;       // replace accented letters in prepared text
  int NivelIdentacao = 0;           // kept by wGrupo
  int TamanhoIdentacao = 3;         // blanks per level
  bool SuprimirDecimais = false;    // whole numbers of decimal fields without decimals
  bool TagVaziaNoFormatoResumido = true;  // "<tag/>" rather than "<tag></tag>"
  QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  QString QuebraLinha;              // copied in by the configuration; not read by the writer
};

}  // namespace pcnGerador

class TGerador {
 public:
  TGerador() = default;

  QString ArquivoFormatoXML;
  QString ArquivoFormatoTXT;
  QStringList LayoutArquivoTXT;  // upper case; empty means no TXT output
  QStringList ListaDeAlertas;
  QString TagNivel;              // "<group>" per open group (alerts)
  QString IDNivel;               // identifier of the latest group, upper case (TXT)
  pcnGerador::TGeradorOpcoes Opcoes;
  QString Prefixo;               // namespace prefix of the NFSe variants
  QString IgnorarTagNivel;       // "|tag|tag|": groups kept out of TagNivel
  QString IgnorarTagIdentacao;   // "|tag|": groups that lower the depth by one

  // Opens the group (TAG as written between "<" and ">", attributes
  // included) or, when TAG begins with "/", closes it.
  void wGrupo(const QString& TAG, const QString& ID = QString(), bool Identar = true);

  // One field.  ocorrencias 1: must appear; 0: optional.  ParseTextoXML
  // prepares and escapes the content; pass false only for content already
  // prepared (base64 values, CDATA sections).  Atributo goes inside the
  // opening tag.
  void wCampo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
              const QVariant& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
              const QString& Atributo = QString());
  // Integers of any width and Currency values (money keeps its exact decimals).
  template <class T>
    requires(std::integral<T> || std::same_as<T, Currency>)
  void wCampo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
              T valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
              const QString& Atributo = QString()) {
    if constexpr (std::same_as<T, Currency>) {
      Campo(Tipo, ID, TAG, min, max, ocorrencias, QVariant(valor.ToDouble()), valor, Descricao, ParseTextoXML,
            Atributo);
    } else if constexpr (std::same_as<T, bool>) {
      Campo(Tipo, ID, TAG, min, max, ocorrencias, QVariant(valor), std::nullopt, Descricao, ParseTextoXML, Atributo);
    } else {
      Campo(Tipo, ID, TAG, min, max, ocorrencias, QVariant(static_cast<qlonglong>(valor)), std::nullopt, Descricao,
            ParseTextoXML, Atributo);
    }
  }

  void wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio = true,
                     bool PreencheZeros = true);
  void wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio);
  void wCampoCPF(const QString& ID, const QString& CPF, int cPais, bool obrigatorio);

  // The NFS-e variants: Prefixo before the tag name.
  void wGrupoNFSe(const QString& TAG, const QString& ID = QString(), bool Identar = true);
  void wCampoNFSe(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                  const QVariant& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                  const QString& Atributo = QString());

  void wTexto(const QString& Texto);  // appended unchanged
  void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);

  // TXT companion.  A value holding the separator "|" or "¨" would shift
  // the fields of its record: gtCampo alerts (with the field's ID and
  // description when given) and gtAjustarRegistros leaves the TXT text of
  // that pass empty.
  bool TXTComSeparador = false;  // cleared by the writer with ArquivoFormatoTXT
  // gtNivel makes ID the current record and appends its rows; a field then
  // fills only the lines appended since.  wGrupo opens a record with
  // gtAbrirNivel and, when the group closes, gtFecharNivel gives the
  // enclosing group its record back (a group without an id fills the
  // enclosing group's record).  A writer whose layout puts some fields of
  // a group on a record of their own opens and closes it the same way.
  void gtNivel(const QString& ID);
  void gtAbrirNivel(const QString& ID);
  void gtFecharNivel();
  void gtCampo(const QString& Tag, const QString& ConteudoProcessado, const QString& ID = QString(),
               const QString& Descricao = QString());
  void gtAjustarRegistros(const QString& ID);

  // Writes the XML or TXT text and one CR LF in the system code page
  // (Windows-1252), without byte-order mark.  Raises on a file error.
  bool SalvarArquivo(const QString& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao = fgXML);

 private:
  void Campo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
             const QVariant& valor, std::optional<Currency> moeda, const QString& Descricao, bool ParseTextoXML,
             const QString& Atributo);
  QString Identacao() const;
  // The entries of a "|tag|tag|" list, taken apart once per text of it.
  struct TTagsIgnoradas {
    QString Lista;
    std::vector<QStringView> Entradas;  // views of Lista
  };
  // Whether an entry of Lista begins Tag (as TagIgnorada), Tags its entries.
  static bool TagIgnoradaEm(const QString& Tag, const QString& Lista, TTagsIgnoradas& Tags);
  TTagsIgnoradas fNivelIgnorado, fIdentacaoIgnorada;
  // The TXT records of the open groups, and where the current one's lines begin.
  struct TNivelTXT {
    QString ID;
    qsizetype Inicio;
  };
  std::vector<TNivelTXT> fNiveisTXT;
  qsizetype fInicioNivel = 0;
  // Where "<" + Nome + ">" first appears in TagNivel, or -1.
  qsizetype PosicaoDoNivel(QStringView Nome) const;
};
