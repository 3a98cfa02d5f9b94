#pragma once
// pcnNFeRTXT: TNFeRTXT reads one NF-e written in the TXT layout (versions
// 1.10, 2.00, 3.10 and 4.00, pcnLayoutTXT.h) into a TNFe, for the import of
// notes from TXT files.  The lines of one document (a "NOTA FISCAL" header,
// the "A" line with version and Id, then one line per record) are held in
// ConteudoArquivo; LerTxt reads them in order, each record by its handler,
// finding a field's value by the position of its name in the record's row
// of the file's own version.
//
// Records fill the model in place, nothing is cleared first: a record that
// comes twice overwrites what the first set, or adds a second element where
// it starts one (an item, a reference, an instalment ...).  Item records
// work on the last item (the last "H").  A field the row does not name
// reads as empty text or 0.  A value that cannot be converted raises
// "Erro ao ler o campo <TAG>. Conteúdo inválido = <valor>"; a record whose
// group is missing (an item record before any "H", "I25" before "I18",
// "I52" before "I50", "X33" before "X26") raises a message naming the
// record; what was read before stays.

#include "dfe/nfe/pcnNFe.h"
#include "dfe/pcnConversao.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <vector>

struct TRegistrosNFeTXT;

class TNFeRTXT {
 public:
  // The document to fill stays the caller's.
  explicit TNFeRTXT(TNFe& AOwner) : NFe(AOwner) {}

  TNFe& NFe;
  // The lines of one document; a caller may fill it or hand a list over.
  // After LerTxt each line stands in its marked form: "§" + line + "|".
  QStringList ConteudoArquivo;
  // The rows of the document's version, marked: "§" + the row after its
  // bracket id ("§C02A|CPF¨").
  QStringList LayoutArquivoTXT;
  QString Registro;  // the line being read, marked
  QString ID;        // its record id, upper case

  // Loads the file's lines (a byte-order mark chooses UTF-8 or UTF-16,
  // Windows-1252 without one) in place of ConteudoArquivo; false, with
  // nothing changed, when the file does not exist.
  bool CarregarArquivo(const QString& CaminhoArquivo);
  // Reads the lines into NFe.  False for no lines, a first line that is not
  // a document header, a version outside 1.10/2.00/3.10/4.00 and a header
  // without a second line (and for lines already read: they are marked).
  bool LerTxt();
  // Raises, naming the line and the record, when the document LerTxt read
  // is not one to import: a record of no layout, no identification record
  // (B), an item (H) without its product record (I).  Nothing is imported
  // from it.
  void ConferirEstrutura() const;
  // The value of field TAG of the current line by Tipo: QString for tcStr
  // (entities decoded) and tcEsp, qlonglong for tcInt, double for the
  // decimal types, QDateTime for tcDat, tcDatHor and tcHor (0 when empty).
  QVariant LerCampo(TpcnTipoCampo Tipo, const QString& TAG);
  // The raw text of field TAG in the current line; "§" + record id when the
  // record's row does not name the field.
  QString RetornarConteudoTag(const QString& TAG);
  // How many "|" stand in the marked row up to the field named TAG (exact
  // match: upper case); 0 when the row does not name it.
  static int LocalizarPosicaoTAG(const QString& TAG, const QString& Conteudo);
  // Reads one marked line into NFe.
  void LerRegistro(const QString& ARegistro);

 private:
  friend struct TRegistrosNFeTXT;
  using THandler = void (*)(TNFeRTXT&);

  // A row of the version: its field names (upper case, without "¨"; a
  // fixed value is held empty) in their order.
  struct TLinhaLayout {
    std::vector<QString> Campos;
    // The positions found for the handlers' tags (by the address of the
    // tag's text), in the order they ask for them, and where the next ask
    // of the current line is expected.
    mutable std::vector<std::pair<const char*, int>> Achados;
    mutable std::size_t Proximo = 0;
  };
  struct TRegistroLido {
    THandler Handler = nullptr;
    int Linha = -1;  // index in fLinhas, -1 without a row in this version
  };

  void IndexarLayout();
  // What LerTxt saw of the document's structure (ConferirEstrutura).
  struct TEstrutura {
    bool temB = false;
    qsizetype itemSemProduto = 0;     // the line (from 1) of an H without its I, 0: none
    qsizetype linhaDesconhecida = 0;  // the first record of no layout, 0: none
    QString desconhecido;
  };
  mutable TEstrutura fEstrutura;
  void RecusarRegistroDividido(qsizetype Indice) const;
  // The position (from 1) of the field in the current record's row, 0 when absent.
  int Posicao(QLatin1StringView Tag) const;
  // The same for a tag of the handlers, whose text lives as long as the program.
  int PosicaoFixa(const char* Tag) const;
  // The text of the field at the position in the current line, leading
  // blanks dropped; empty when absent (position 0).
  QStringView Texto(int Posicao) const;
  [[noreturn]] void ConteudoInvalido(QLatin1StringView Tag, QStringView Valor) const;
  QVariant Converter(TpcnTipoCampo Tipo, QLatin1StringView Tag, QStringView Valor) const;

  // Typed readers of the current line for the handlers.
  QString S(const char* Tag) const;
  QString E(const char* Tag) const;
  int I(const char* Tag) const;
  double R(const char* Tag) const;
  Currency C(const char* Tag) const;
  QDateTime D(const char* Tag) const;
  QDateTime DH(const char* Tag) const;
  QDateTime H(const char* Tag) const;

  std::vector<TLinhaLayout> fLinhas;
  QHash<quint64, TRegistroLido> fRegistros;  // by the record id's characters, packed
  QSet<quint64> fIdsLeiaute;                 // every record id the layout names, with fields or not
  const TLinhaLayout* fLinhaAtual = nullptr;
  std::vector<qsizetype> fSeparadores;       // of "|" in Registro
};
