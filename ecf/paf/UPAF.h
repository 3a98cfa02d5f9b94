#pragma once
// TPAF: the program's PAF-ECF service over the station's fiscal printer
// (ECFAtual): the fiscal coupon of a counter sale, the fiscal day (X reading,
// Z reduction and its record in tables reducoes and totalizadores, the
// connection and clock checks, missing reductions), management reports, the
// register of non-fiscal documents and the signed PAF files.
//
// Every operation is a class operation working on the process-wide objects
// of the run: the live printer ECFAtual, its identification InfoECFAtual, the
// auxiliary file ArqAuxAtual, the station settings, the station's till and the
// logged operator; the database connection is the data module's, given once
// by DefinirConexao.
//
// Every value that reaches SQL (serial numbers, dates, counters, product
// codes) is a bound parameter.  Checks that answer a Boolean show their own
// message box (title "PAF-ECF"); file and report operations raise
// "TPAF.<operation>" CR the caught message.

#include "core/uReturnCustom.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TAbstractECF;
class TArqAux;
class TInfoECF;
class TListaFormaPgto;
class TVenda;

// The kinds of non-fiscal document the printer's register keeps, each
// recorded with its two-letter denomination.
enum TtipoRelatGerencial {
  trgConferenciaMesa = 0,            // "CM"
  trgRegistroVenda,                  // "RV"
  trgComprovanteCreditoDebito,       // "CC"
  trgComprovanteNaoFiscal,           // "CN"
  trgComprovanteNaoFiscalCancelamento,  // "NC"
  trgRelatorioGerencial              // "RG"
};
QString DenominacaoDocNaoFiscal(TtipoRelatGerencial tipo);

// The auxiliary file of the run, read by the start sequence (null: none).
extern std::unique_ptr<TArqAux> ArqAuxAtual;

// What became of a sale's coupon once the printer was asked.
enum class TDestinoCupom {
  Emitido,    // the printer closed it: the movement finished with its COO
  Cancelado,  // not on the printer (never opened, or cancelled there): the movement and its accounts cancelled
  Pendente    // the printer could not be asked: the movement left as it was, asked again later
};
struct TCupomVenda {
  TDestinoCupom Destino = TDestinoCupom::Cancelado;
  QString Mensagem;  // for the cashier; empty when the coupon went out without trouble
};

class TPAF {
 public:
  TPAF() = delete;

  // The data module's connection, used by every operation.
  static void DefinirConexao(QSqlDatabase conexao);
  static QSqlDatabase Conexao();

  // ---- The coupon ----
  // Prints the sale's fiscal coupon; never raises.  Value true once the
  // printer closed it; HasError with the reason in Mensage otherwise.  The
  // printed items receive the product's tax code, IAT and tax burden, and
  // the sale's Obs the coupon footer.
  static TReturnBoolean EmitirCF(TVenda& Venda);
  // The sale's coupon printed and booked as the printer holds it.  The
  // coupons the printer left in doubt are settled first; then the sale's
  // movement is marked as sent to this printer (its serial, its row in
  // table ecf and, in numNF, the printer's COO before the coupon) and
  // committed before anything is sent.  After any failure the printer is
  // asked for its state before deciding (ConcluirCupom).  Commits.
  static TCupomVenda EmitirCupomVenda(TVenda& Venda);
  // The coupons this printer left in doubt (movements of kind CF still
  // being built and marked as sent to it), each settled by ConcluirCupom.
  // False, with the reason in Mensagem, when one is still pending.  Commits.
  static bool ResolverCuponsPendentes(QString* Mensagem = nullptr);
  // Before any other document goes to the printer (a reading, a reduction, a
  // management report, a till receipt): the coupons in doubt are settled.
  // Empty when none is left; else why nothing was sent, for Documento.
  static QString PendenciaAntesDe(const QString& Documento);
  // The amounts tendered, as the printer takes them: a copy of every line
  // of origem whose value is not zero, the change added to the first line
  // above it (else to the last line).
  static void MontarPagamentos(const TListaFormaPgto* origem, Currency troco, TListaFormaPgto& destino);
  // The live printer; null after "ECF não configurada no sistema." when none.
  static TAbstractECF* GetECF();

  // ---- The fiscal day ----
  // Issues the Z reduction when forced or pending, moves DateProRZ, records
  // the printer's last reduction and writes the register file of its day.
  static void ReducaoZ(bool ForcarReducao);
  static void LeituraX();
  // Connection and clocks; with Abertura also the printer registered in the
  // auxiliary file and the check for missing reductions.
  static bool ChecaConexao(bool Abertura);
  static bool ChecaDiaFiscalAberto();
  // Whether the printer's last Z reduction is in reducoes exactly once.
  static TReturnBoolean UltimaRZGravada();
  // Makes reducoes, totalizadores and the coupons of movimentacao and itens
  // agree with the printer's memory file of the period (cut to its last Z
  // reduction): each day committed after its coupons, the grand totals
  // rebuilt backwards when the last reduction is already recorded.  True
  // when done; raises "TPAF.ConciliarECF" CR the cause (the day in hand
  // rolled back, the days before it kept).
  static bool ConciliarECF(QDate Inicio, QDate Fim);

  // ---- Reports, documents and files ----
  // The lines as the management report `nome`, recorded as an "RG" document.
  // Raises "TPAF.GerarIdentificacaoPaECF" CR the cause.
  static void ImprimeRelatorioGerencial(const QStringList& texto, const QString& nome);
  // Records a non-fiscal document of the printer; the new row's key.
  // Raises "TPAF.AddDocNaoFiscal" CR the cause.
  static std::int64_t AddDocNaoFiscal(TtipoRelatGerencial tpRelatGerencial, const QString& idVenda, int CER,
                                      bool Commit);
  // The codes of items "[code] description" as the stock records' product
  // list ("'12', '7'"); empty for none.
  static QString CodigosRegistros(const QStringList* codigos);
  // The signed PAF register file of the period.  Raises "TPAF.GegistrosPAF" CR the cause.
  static void RegistrosPAF(const QStringList* codigos, const TInfoECF& InfoECF, const QDate& DtInicio,
                           const QDate& DtFim);
  // The signed technical-index file.  Raises "TPAF.GerarTabIndiceTecnico" CR the cause.
  static void GerarTabIndiceTecnico();
  // The EFD and SINTEGRA files of a period with the printers' data, in the
  // printer's report folder, each signed; then tells where they lie.
  static void GerarTabVendasPeriodo(const QDate& inicio, const QDate& fim);
  // Tells where the file lies and offers to open its folder.
  static void MostrarLocalArquivo(const QString& Arquivo);

 private:
  // EmitirCF; on an exception the coupon left open is cancelled only when asked.
  static TReturnBoolean ImprimirCupom(TVenda& Venda, bool CancelarAoFalhar);
  // Asks the printer what it holds of the coupon of the movement marked as
  // sent with COOAntes: a coupon still open (taking items or payments) is
  // cancelled on the printer, then in the books (the movement marked first,
  // so that a cancellation whose answer is lost is known again); with none
  // open, a COO past COOAntes is the coupon closed, finished in the books
  // with the printer's counters; the COO where it was means it never
  // opened, cancelled in the books.  A printer that does not answer leaves
  // the movement as it is (Pendente).
  static TCupomVenda ConcluirCupom(std::int64_t IdMovimentacao, int COOAntes, int CCFAntes, bool CancelamentoEnviado);
  // Whether the printer holds the coupon sent with those counters: its
  // fiscal coupon counter (CCF) moved, where it gives one; else its COO.
  static bool CupomEmitidoNaImpressora(TAbstractECF& ecf, int COOAntes, int CCFAntes);
  // PendenciaAntesDe shown under Documento; false when something is pending.
  static bool PendentesResolvidos(const QString& Documento);
  static void FinalizarMovimentacaoCupom(std::int64_t IdMovimentacao, bool Emitido);
  // The movement of a coupon nothing of which reached the printer, and its accounts, cancelled.
  static void CancelarCupomNaoEnviado(std::int64_t IdMovimentacao);
  static TReturnBoolean GravarReducaoZ();
  static bool RegistrarECF();
  static TReturnBoolean VerificarReducoesAusentes();
};
