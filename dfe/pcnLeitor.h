#pragma once
// pcnLeitor: TLeitor, the reader with which every fiscal-document reader
// takes values out of an XML text.  It is not a parser: it searches the text
// for tag strings.  rExtrai cuts a group out of the group of the level above
// (level 0 is the whole text) and makes it the current group; rCampo and
// rAtributo read fields of the current group, converted by the field types
// the writer uses.  Ten levels of nesting; repeated groups by occurrence.
//
// Every search skips comments, processing instructions, CDATA sections and
// the document type declaration, so a reader sees the elements a parser
// (and a signature verifier) sees.  Tags are matched without case changes
// that move positions, and reading occurrence n right after occurrence
// n - 1 of a group goes on from where that one ended, so repeated groups
// are read in linear time.

#include "dfe/VOZaDFeException.h"
#include "dfe/pcnConversao.h"

#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class TLeitor {
 public:
  TLeitor();

  QString Arquivo;    // the whole XML text
  QString Grupo;      // the group cut out last
  QStringList Nivel;  // 11 entries: 0 the text, n the group of level n

  // The file as lines (UTF-8/UTF-16 with a byte-order mark, otherwise
  // Windows-1252) joined by CR LF with a final CR LF.  Raises on file errors.
  bool CarregarArquivo(const QString& CaminhoArquivo);
  // The stream's text (UTF-8) unchanged.
  bool CarregarArquivo(QIODevice& Stream);

  // The item-th group (from 1) from TagInicio to TagFim (TagInicio when
  // blank) inside the group of level nivel - 1; empty when there is none.
  // A level outside 1..10 raises.
  QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
  // The value of element TAG of Grupo by Tipo (dates as QDate, date-times as
  // QDateTime, times as QTime, decimals as double, integers as qlonglong,
  // texts as QString; an absent non-text value is the integer 0).  With
  // TAGparada the element is not looked for beyond that tag.  Impossible
  // dates and the unsupported types raise.
  QVariant rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
  // rCampo of a decimal field (tcDe2 ... tcDe10) as the number itself.
  double rCampoDecimal(const QString& TAG);
  QString rCampoCNPJCPF(const QString& TAGparada = QString());
  // The attribute's value, preferably within Tag; empty text when absent.
  QVariant rAtributo(const QString& Atributo, const QString& Tag = QString());
  static int PosLast(const QString& SubStr, const QString& S);

  // The text with every comment, processing instruction, CDATA section and
  // document type declaration replaced, character for character, by
  // U+0001: a text of the same length in which searches for markup find
  // only real markup, at the positions of the original.
  static QString Mascarar(const QString& Texto);
  // Mascarar of a text this reader has worked on, kept while it is in use.
  QString MascaraDe(const QString& Texto) const;

 private:
  // The names of the closing tags of a text (and of the texts cut out of
  // it), a bit or two each: a name whose bits are not all set closes no
  // group there, so a group that is absent is known without a search.
  struct TFechos {
    quint64 Bits[32] = {};
    bool Contem(QStringView Nome) const;
  };
  // The markup of a long mask by name: the positions of each closing
  // ("</name>", "</name:") and opening ("<name>", "<name ", "<name:") tag,
  // names told apart without regard to case.  Built on the mask's second
  // search, so a document read group by group is gone over once, not once
  // per group.
  struct TMarcasLongas {
    struct TNome {
      quint32 Hash = 0;
      qint32 Posicao = 0;  // of the name's first occurrence
      qint32 Tamanho = 0;
      std::vector<qint32> Listas[5];  // of "<": closing ">", ":"; opening ">", " ", ":"
    };
    int Consultas = 0;
    bool Pronto = false;
    bool Desistiu = false;  // too many names: the text is searched as it is
    std::vector<TNome> Nomes;
    std::vector<qint32> Tabela;  // into Nomes; -1 is a free slot
    void Construir(QStringView Mascara);
    const std::vector<qint32>* Lista(QStringView Mascara, QStringView Nome, int Tipo) const;
  };
  struct TMascara {
    QString Texto;
    QString Mascara;
    TFechos Fechos;
    std::shared_ptr<TMarcasLongas> Marcas;  // long masks only, shared by copies
  };
  // The index of a long mask when it serves a search of Nome (plain name
  // characters); null when the search goes over the text.
  static const TMarcasLongas* MarcasPara(const TMascara& Entrada, QStringView Nome);
  // An empty index for a text long enough to have one.
  static std::shared_ptr<TMarcasLongas> IndiceLongoPara(const QString& Texto);
  static QString Mascarar(const QString& Texto, TFechos* Fechos);
  const TMascara& EntradaDe(const QString& Texto) const;
  struct TCursor {
    QString Fonte;
    QString Fecha;
    int Item = 0;
    qsizetype Posicao = 0;
  };
  // The first plain opening tag ("<name>") of each name in one mask, by the
  // name in small letters: built for a group on its second field read, so
  // that reading many fields of a group looks each up instead of going
  // over the group's tags again.
  struct TEntradaTag {
    quint32 Hash = 0;
    qint32 Posicao = -1;  // of "<"; -1 is a free slot
    qint32 Tamanho = 0;   // of the name
  };
  struct TIndiceTags {
    QString Mascara;  // the mask indexed, held so that its identity stays
    int Consultas = 0;
    bool Pronto = false;
    qsizetype Usadas = 0;
    std::vector<TEntradaTag> Tabela;
  };
  qsizetype PosicaoAbertura(const TMascara& Entrada, QStringView Nome);
  // The trimmed text of element Nome of Grupo (a view of Grupo), not looked
  // for beyond the tag Parada when one is given; empty when absent.
  QStringView ValorDoCampo(QStringView Nome, QStringView Parada);
  void Indexar();

  // The masks of the levels' groups, and a few of other texts.
  TMascara niveis_[11];
  mutable std::vector<TMascara> outras_;
  TCursor cursores_[11];
  TIndiceTags indice_;
};

// Markup found as a parser sees it: the positions come from the text with its
// comments, processing instructions and CDATA masked, the pieces from the
// text itself.
class TBuscaMascarada {
 public:
  explicit TBuscaMascarada(const QString& Texto) : texto_(Texto), mascara_(TLeitor::Mascarar(Texto)) {}
  qsizetype Posicao(const QString& Marca, qsizetype De = 0) const { return mascara_.indexOf(Marca, De); }
  // The text between the first Inicio and the next Fim after it; empty when
  // either is missing.
  QString Entre(const QString& Inicio, const QString& Fim) const;
  // What <Tag> ... </Tag> holds, and the same with the tags around it.
  QString Conteudo(const QString& Tag) const;
  QString Elemento(const QString& Tag) const;

 private:
  QString texto_;
  QString mascara_;
};

// A stored XML file as text: UTF-8 with its byte-order mark dropped (bytes
// that are not UTF-8 decoded from the system code page).
// EVOZaDFeException when it cannot be opened.
QString LerArquivoXML(const QString& Caminho);
