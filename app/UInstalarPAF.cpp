/*
 * Connects the sale screen, the start sequence, the fiscal menu and the till to the station's
 * fiscal printer. InstalarPAF only registers objects and callbacks; the printer is made later,
 * when CriarECF is called. ECFAtual then owns it, and TInicioECFPrograma keeps a plain pointer to
 * the same object. Preparar must follow, since it gives TPAF its connection and fills ArqAuxAtual
 * and InfoECFAtual, which other calls here read.
 */
#include "app/UInstalarPAF.h"

#include "core/Dialogos.h"
#include "core/UPastaPrograma.h"
#include "core/UQuery.h"
#include "ecf/UInfoECF.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UControleCaixaECF.h"
#include "ecf/paf/UPAF.h"
#include "ecf/paf/forms/URegistroPAF.h"
#include "sale/controller/uVendaServicos.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "shell/UConfig.h"
#include "shell/UModuloDados.h"
#include "shell/forms/UPrincipal.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>

#include <memory>

namespace {

// The sale screen's fiscal-day checks, coupon and readings.
class TPAFVendaBalcaoPrograma final : public IPAFVendaBalcao {
 public:
  // The object holds no state; each method hands over to a static method of TPAF.
  bool ChecaConexao(bool Mensagem) override { return TPAF::ChecaConexao(Mensagem); }
  bool ChecaDiaFiscalAberto() override { return TPAF::ChecaDiaFiscalAberto(); }
  TReturnBoolean EmitirCF(TVenda& Venda) override { return TPAF::EmitirCF(Venda); }
  TReturnBoolean EmitirCupomVenda(TVenda& Venda, QSqlDatabase) override {
    const TCupomVenda c = TPAF::EmitirCupomVenda(Venda);
    TReturnBoolean r;
    // Only a coupon with destination Emitido counts as success. Any other destination becomes an
    // error carrying TPAF's message, so Value and HasError are always opposites here.
    r.Value = c.Destino == TDestinoCupom::Emitido;
    r.HasError = !r.Value;
    r.Mensage = c.Mensagem;
    return r;
  }
  QString PendenciaAntesDe(const QString& Documento) override { return TPAF::PendenciaAntesDe(Documento); }
  void LeituraX() override { TPAF::LeituraX(); }
  void ReducaoZ(bool Forcada) override { TPAF::ReducaoZ(Forcada); }
};

// The sale's view of the station's printer: with none, nothing done.
class TECFVendaPrograma final : public IECFVenda {
 public:
  // ECFAtual is tested at each call because the printer can be replaced or freed during the run.
  // Without one, the answers are false, 0, or a null date, time or text.
  bool CancelaCupomFiscal() override { return ECFAtual && ECFAtual->CancelaCupomFiscal(); }
  bool CupomFiscalAberto() override { return ECFAtual && ECFAtual->CupomFiscalAberto(); }
  int GetCOOAtual() override { return ECFAtual ? ECFAtual->GetCOOAtual() : 0; }
  int GetCCF() override { return ECFAtual ? ECFAtual->GetCCF() : 0; }
  int GetCOOCuponCancelavel() override { return ECFAtual ? ECFAtual->GetCOOCuponCancelavel() : 0; }
  // The printers that hand the COO out from the station setting find it
  // there again; the ones that read it from the printer never lost it.
  void DevolverCOOCuponCancelavel(int COO) override {
    // Zero is what GetCOOCuponCancelavel gives without a printer, so it must not overwrite the
    // stored number.
    if (ECFAtual && COO > 0) TConfigIni::GetInstance()->ECF().SetCOOCancelavel(COO);
  }
  QDate GetDataUltMovimento() override { return ECFAtual ? ECFAtual->GetDataUltMovimento() : QDate(); }
  QTime GetHoraUltMovimento() override { return ECFAtual ? ECFAtual->GetHoraUltMovimento() : QTime(); }
  bool LeituraXPendente() override { return ECFAtual && ECFAtual->LeituraXPendente(); }
  // The id comes from InfoECFAtual, not from the printer: it stays 0 until Preparar has run, even
  // with a printer present.
  std::int64_t IdECF() override { return InfoECFAtual ? InfoECFAtual->ID : 0; }
  QString NumFabricacao() override { return ECFAtual ? ECFAtual->GetNumFabricacao() : QString(); }
};

// The key of the auxiliary file's cipher: the station setting [PAF]
// ChaveArqAux.
std::int64_t ChaveArqAux() {
  return TConfigIni::GetInstance()->LerValor(QStringLiteral("PAF"), QStringLiteral("ChaveArqAux"), 8736).toLongLong();
}

// The printer of the start sequence and of the fiscal menu: the station's
// printer made for it, freed with it.
class TInicioECFPrograma final : public IInicioECF {
 public:
  explicit TInicioECFPrograma(TAbstractECF* ecf) : fECF(ecf) {}
  ~TInicioECFPrograma() override {
    // Frees the printer only if it is still the one this object was made for. If CriarECF has
    // since put printer B in place of A, destroying A's object leaves B and its data alone.
    if (ECFAtual.get() == fECF) {
      ECFAtual.reset();
      InfoECFAtual.reset();
    }
  }
  // The order matters: TPAF gets the connection first, then the auxiliary file is read, then the
  // printer is identified. A failure on the way leaves InfoECFAtual as it was, though ArqAuxAtual
  // may already be the new one.
  void Preparar(QSqlDatabase conexao) override {
    TPAF::DefinirConexao(conexao);
    ArqAuxAtual = std::make_unique<TArqAux>(QDir(PastaDoPrograma()).absolutePath() + QLatin1Char('/'), ChaveArqAux());
    ArqAuxAtual->Ler();
    auto info = std::make_unique<TInfoECF>(conexao);
    // Impressora() throws if the printer is gone, so nothing is recorded for a missing one.
    info->BuscarValoresECF(&Impressora());
    info->Gravar();
    // The database is searched by the fabrication number just read from the printer, after Gravar
    // has run.
    info->BuscarValoresBD(info->NumFabricacao);
    // Published only once complete, so the sale does not see a half-filled record.
    InfoECFAtual = std::move(info);
  }
  bool ChecaConexao(bool mensagem) override { return TPAF::ChecaConexao(mensagem); }
  bool ChecaDiaFiscalAberto() override { return TPAF::ChecaDiaFiscalAberto(); }
  bool CupomFiscalAberto() override { return Impressora().CupomFiscalAberto(); }
  bool ResolverCuponsPendentes(QString& mensagem) override {
    // Called only for its check: it throws when the printer is missing or replaced, before TPAF
    // starts on the pending coupons.
    Impressora();
    return TPAF::ResolverCuponsPendentes(&mensagem);
  }
  int GetCOOCuponCancelavel() override { return Impressora().GetCOOCuponCancelavel(); }
  void CancelaCupomFiscal() override { Impressora().CancelaCupomFiscal(); }
  QString NumFabricacao() override { return Impressora().GetNumFabricacao(); }
  void GravarGT() override {
    // The total is stored under the printer's fabrication number; without an auxiliary file
    // nothing is done.
    if (ArqAuxAtual) ArqAuxAtual->SetGT(Impressora().GetNumFabricacao(), Impressora().GetGT().ToDouble());
  }
  void PreencheAliquotas(QSqlDatabase conexao) override {
    TQuery t;
    t.SetConnection(conexao);
    t.SetSQL(QStringLiteral("SELECT codAliquota, descricao, ordem FROM aliquotas"));
    auto* u = new TUpdateSQL(&t);
    // The printer gets an open query that can also insert rows. The column names passed to it
    // below must match those of the SELECT and the INSERT parameters.
    u->InsertSQL = QStringList{
        QStringLiteral("INSERT INTO aliquotas (codAliquota, descricao, ordem) VALUES (:codAliquota, :descricao, :ordem)")};
    t.SetUpdateObject(u);
    t.Open();
    Impressora().PreencheAliquotas(t, QStringLiteral("codAliquota"), QStringLiteral("descricao"), QStringLiteral("ordem"));
  }
  // Works as PreencheAliquotas does, on tipo_pg and with no order column.
  void PreencheTipoPg(QSqlDatabase conexao) override {
    TQuery t;
    t.SetConnection(conexao);
    t.SetSQL(QStringLiteral("SELECT codTipoPg, descricao FROM tipo_pg"));
    auto* u = new TUpdateSQL(&t);
    u->InsertSQL =
        QStringList{QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES (:codTipoPg, :descricao)")};
    t.SetUpdateObject(u);
    t.Open();
    Impressora().PreencheTipoPg(t, QStringLiteral("codTipoPg"), QStringLiteral("descricao"));
  }
  void ReducaoZ(bool mensagem) override { TPAF::ReducaoZ(mensagem); }
  void LeituraX() override { TPAF::LeituraX(); }
  bool UltimaRZGravada(QString& mensagem) override {
    const TReturnBoolean r = TPAF::UltimaRZGravada();
    mensagem = r.Mensage;
    // Both flags must agree: no error and a true Value. The message is handed over in either case.
    return !r.HasError && r.Value;
  }
  TDadosPAF DadosPAF() override {
    TDadosPAF d;
    // Before Preparar there is no auxiliary file, and the caller gets a default TDadosPAF.
    if (!ArqAuxAtual) return d;
    const TArqAux& a = *ArqAuxAtual;
    d.Laudo = a.NumeroLaudo;
    d.CNPJ = a.CNPJ;
    d.RazaoSocial = a.RazaoSocial;
    d.Endereco = a.Endereco;
    d.Telefone = a.Telefone;
    d.Contato = a.Contato;
    d.NomeComercial = a.NomeComercial;
    d.Versao = a.VersaoPafEcf;
    d.PrincipalExe = a.NomeExe;
    d.DemaisExe = a.NomeOutrosExe;
    d.ArquivoRequisitoXI = a.NomeArqRequisitoXI;
    d.MD5RequisitoXI = a.MD5ArqRequisitoXI;
    d.VersaoER = a.VersaoER;
    d.ECFsAutorizados = a.NumFabECFsAutorizados;
    return d;
  }
  void ImprimeRelatorioGerencial(const QString& nome, const QStringList& linhas) override {
    // TPAF takes the lines first and the name second, the reverse of this interface.
    TPAF::ImprimeRelatorioGerencial(linhas, nome);
  }

 private:
  TAbstractECF& Impressora() {
    // fECF may point to a printer already freed, so it is compared with ECFAtual before it is ever
    // dereferenced. TECFVendaPrograma answers with neutral values in this case; here the caller
    // gets an exception.
    if (!fECF || ECFAtual.get() != fECF) throw Exception(QStringLiteral("ECF não configurada no sistema."));
    return *fECF;
  }
  TAbstractECF* fECF;
};

// A menu entry's file with the hourglass; its error shown.
void ComAmpulheta(const std::function<void()>& gerar) {
  // Qt stacks override cursors, so this call needs exactly one restore on each path out.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    gerar();
  } catch (const std::exception& e) {
    // Restored before the message, so the operator does not answer the box under an hourglass.
    QGuiApplication::restoreOverrideCursor();
    Mensagem(MensagemDe(e), QStringLiteral("PAF-ECF"), MB::OK | MB::ICONERROR);
    return;
  }
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void InstalarPAF() {
  DefinirPAFVendaBalcao(std::make_unique<TPAFVendaBalcaoPrograma>());
  DefinirECFVenda(std::make_unique<TECFVendaPrograma>());
  // The start sequence's printer: the station's implementation of its setting.
  Integracoes().CriarECF = [](int impressora) -> std::unique_ptr<IInicioECF> {
    QString motivo;
    // The old printer is destroyed before the new one is made; assignment alone would keep both
    // alive for a moment.
    ECFAtual.reset();
    ECFAtual = CriarECF(impressora, &motivo);
    if (!ECFAtual) {
      // A reason given means failure and is raised; no printer and no reason returns nullptr,
      // which the caller must accept as a station without one.
      if (!motivo.isEmpty()) throw Exception(motivo);
      return nullptr;
    }
    return std::make_unique<TInicioECFPrograma>(ECFAtual.get());
  };
  Integracoes().Acoes.insert(QStringLiteral("abndiceTcnicoProduo1"),
                             [](TfrmPrincipal&) { ComAmpulheta([] { TPAF::GerarTabIndiceTecnico(); }); });
  Integracoes().Acoes.insert(QStringLiteral("ESTOQUETOTAL1"), [](TfrmPrincipal&) {
    ComAmpulheta([] {
      // Thrown inside ComAmpulheta, so the operator sees a message box and the exception goes no
      // further.
      if (!InfoECFAtual) throw Exception(QStringLiteral("ECF não configurada no sistema."));
      const QDate hoje = QDate::currentDate();
      // The period starts and ends on the current day, read once so that both ends agree even
      // around midnight.
      TPAF::RegistrosPAF(nullptr, *InfoECFAtual, hoje, hoje);
    });
  });
  // The fiscal menu's screens: automatic coupons, reconciliation, readings and files.
  RegistrarTelasPAF();
  // The sale's promissory note on the fiscal printer.
  DefinirRelatorioGerencialVenda(
      [](const QStringList& linhas, const QString& titulo) { TPAF::ImprimeRelatorioGerencial(linhas, titulo); });
  // The run's till is the fiscal printer's, on the data module's connection
  // (which the PAF-ECF uses too).
  TModuloDados::SetFabricaControleCaixa([](QSqlDatabase conexao) -> TControleCaixa* {
    // TPAF is moved to the till's connection before the till is fetched, so both work on the same
    // database session.
    TPAF::DefinirConexao(conexao);
    return TControleCaixaECF::GetInstance(conexao);
  });
}
