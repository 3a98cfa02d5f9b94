#pragma once
// The purchase XML import: the notes of NF-e files that become fiscal
// movements.  TNotasImportacao loads the files of a folder (or one file) into
// the NF-e component, keeps the notes of this company that were not imported
// yet and whose signature verifies, registers the emitters that are not
// people yet and lists the supplier codes without a product link.
// TImportarNota writes one note: the movement, one line per item in the
// company's products and units (through the supplier's links and their
// factors), the referenced documents and, for a supplier's exit note, one
// payable per instalment.
//
// One note is one unit: it is written under a savepoint, committed when whole
// and rolled back to the savepoint on any refusal or failure, so the notes
// written before it stay committed.  The check that its key was not
// imported and its write run under a lock on the key, so two stations
// importing one note at once enter it once.  The movement is dated the day
// its goods are entered; when that day's books were already written, the
// import says so (Aviso).  Every CNPJ and key reaches SQL bound.
//
// Settings read (table configuracoes): InfoGeral/EstoquePadraoEnt and
// InfoGeral/EstoquePadraoSaida (stock location of the note's lines, "0").

#include "core/uReturnCustom.h"
#include "registers/UFornecedorProduto.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>

class TNFe;
class TVOZaNFe;

// The choices of the import screen for the notes of a run.
struct TEscolhasImportacao {
  std::int32_t IdNatOp = 0;   // nature of the received notes
  QString CodCfop;            // CFOP of the received notes' lines
  QString ImpCadastro = QStringLiteral("S");  // "N": the lines' CSTs from the XML
  std::int32_t IdCaixa = 0;   // 0: no payables
  QString CodTipoPg;
  QString CodContasCaixa;
};

// Whether the note was issued by the company (its emitter's CNPJ is the company's).
bool NotaPropria(const TNFe& nfe);
// Whether the authority's status denied the note's use.
bool NotaDenegada(int cStat);

class TImportarNota {
 public:
  explicit TImportarNota(QSqlDatabase conector);

  // Writes the note and commits.  A refusal answers HasError with the reason
  // ("AIDF NFe não cadastrada.", "NFe já importada.", an item without a link
  // or without a quantity) and leaves nothing of the note; a failure of the
  // database or of a called operation raises after the same roll-back.
  TReturnBoolean ImportarNota(const TNFe& nfe, const TEscolhasImportacao& escolhas);
  // The id of the movement last written.
  std::int64_t IdMovimentacao() const { return fIdMovimentacao; }
  // What the user is told of the note last written (empty: nothing): the
  // books of its entry's day that were already written (EFD, SINTEGRA, the
  // accounting export), named with their month.
  const QString& Aviso() const { return fAviso; }
  // The clock of the entry's date and time (empty: the machine's); the
  // movement is dated the moment its goods are entered.
  static std::function<QDateTime()>& Relogio();

 private:
  void Gravar(const TNFe& nfe, const TEscolhasImportacao& escolhas, TReturnBoolean& r);

  QSqlDatabase fConector;
  std::int64_t fIdMovimentacao = 0;
  QString fAviso;
};

class TNotasImportacao {
 public:
  // The component holds the loaded notes; it must outlive this object.
  TNotasImportacao(QSqlDatabase conector, TVOZaNFe& componente);

  // Empties the loaded notes and the list.
  void Limpar();
  // Loads every XML file of the folder whose name begins with a valid access
  // key, in name order; the messages of the files left out (their signature)
  // are gathered in Mensagens.
  void CarregarPasta(const QString& pasta);
  // Loads one file.  Each note it holds is kept when its signature verifies
  // and was made by its emitter's certificate, it is not imported yet and it
  // concerns the company; HasError with the reason for a file that is not an
  // NF-e or a note whose signature fails (that one also goes to Mensagens).
  TReturnBoolean CarregarXML(const QString& arquivo);

  // One entry per kept note, in step with the component's notes: the key.
  const QStringList& Chaves() const { return fChaves; }
  // Whether the kept note came without the authority's authorisation of its
  // key (no protocol, or one of another key, status or digest): it may never have
  // been authorised, so its import asks first.  A denied note is not kept.
  bool SemAutorizacao(int indice) const { return fSemAutorizacao.value(indice, true); }
  const QStringList& Mensagens() const { return fMensagens; }
  int Count() const;
  const TNFe& Nota(int indice) const;

  // Registers as a supplier the emitter of each note given that is not a
  // person yet (not committed).
  void CadastrarFornecedores(const QList<int>& indices);
  // The supplier codes of the notes given that have no link (exact code,
  // letter case included), once per supplier and code.
  TListaFornecedorProduto ProdutosSemVinculo(const QList<int>& indices);

 private:
  QSqlDatabase fConector;
  TVOZaNFe& fComponente;
  QStringList fChaves;
  QList<bool> fSemAutorizacao;
  QStringList fMensagens;
};
