#include "app/URegistroTelas.h"

#include "backoffice/forms/URegistroBackoffice.h"
#include "backoffice/forms/URegistroRelatoriosFinanceiros.h"
#include "core/UConstantes.h"
#include "devices/forms/URegistroDevices.h"
#include "documents/forms/URegistroDocumentos.h"
#include "documents/forms/UfrmImportarXML.h"
#include "documents/forms/UfrmNfse.h"
#include "documents/forms/UlstServicos.h"
#include "ecf/paf/forms/URegistroPAF.h"
#include "finance/forms/URegistroOperacoes.h"
#include "export/forms/URegistroExportacao.h"
#include "fiscalfiles/forms/URegistroFiscal.h"
#include "finance/forms/URegistroFinanceiro.h"
#include "registers/forms/UTabelaPrecos.h"
#include "sat/forms/UfrmEnviaVFPe.h"
#include "registers/forms/UfchCategorias.h"
#include "registers/forms/UfchClassificacao.h"
#include "registers/forms/UfchCnae.h"
#include "registers/forms/UfchMarcas.h"
#include "registers/forms/UfchOperadores.h"
#include "registers/forms/UfchPessoas.h"
#include "registers/forms/UfchTipoPg.h"
#include "registers/forms/UlstCategorias.h"
#include "registers/forms/UlstClassificacoes.h"
#include "registers/forms/UlstCnae.h"
#include "registers/forms/UlstMarcas.h"
#include "registers/forms/UlstOperadores.h"
#include "registers/forms/UlstPessoas.h"
#include "registers/forms/UlstTipoPg.h"
#include "registers/forms/URegistroProdutos.h"
#include "reports/forms/URegistroRelatorios.h"
#include "recharge/forms/URecargaTelas.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UfrmConfiguracoesLivres.h"
#include "shell/forms/UPrincipal.h"
#include "stock/forms/URegistroEstoque.h"
#include "core/Dialogos.h"
#include "core/UGetSerial.h"
#include "core/UFuncoesBanco.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/screen/UMaquinetaPOS.h"
#include "sale/till/forms/URegistroCaixaOperacoes.h"
#include "sale/till/forms/UlstCaixas.h"


namespace {

// The people, operator and small-register screens over the data module's shared queries.
void RegistrarCadastros() {
  TConsultasDM1* c = DM1->Consultas.get();
  if (!c) return;
  const QSqlDatabase con = DM1->ZConnection();
  auto reg = [](const char* classe, TMDI::TFabrica f) { MDIGlobal->Registrar(QString::fromLatin1(classe), std::move(f)); };
  reg("TlstPessoas", [c, con] { return new TlstPessoas(c->zqPessoas, con); });
  reg("TfchPessoas", [c, con] { return new TfchPessoas(c->dsPessoas, con); });
  reg("TlstOperadores", [c] { return new TlstOperadores(c->zqSetoresPorOperador); });
  reg("TfchOperadores", [c, con] { return new TfchOperadores(c->dsSetoresPorOperador, con); });
  reg("TlstTipoPg", [c, con] { return new TlstTipoPg(c->zqTipoPg, con); });
  reg("TfchTipoPg", [c] { return new TfchTipoPg(c->dsTipoPg); });
  reg("TlstClassificacao", [c, con] { return new TlstClassificacao(c->zqClassificacao, con); });
  reg("TfchClassificacao", [c] { return new TfchClassificacao(c->dsClassificacao); });
  reg("TlstCnae", [c, con] { return new TlstCnae(c->zqCnaes, con); });
  reg("TfchCnae", [c] { return new TfchCnae(c->dsCnaes); });
  reg("TlstCategorias", [c, con] { return new TlstCategorias(c->zqCategorias, con); });
  reg("TfchCategorias", [c] { return new TfchCategorias(c->dsCategorias); });
  reg("TlstMarcas", [c, con] { return new TlstMarcas(c->zqMarcas, con); });
  reg("TfchMarcas", [c] { return new TfchMarcas(c->dsMarcas); });
  // The product screens: list, record, search, groups and NCMs.
  RegistrarTelasProdutos(*MDIGlobal, c, con);
}

}  // namespace

namespace {
// The counter-sale screen with its sale controller and commission kind.
void RegistrarVendaBalcao() {
  MDIGlobal->Registrar(QStringLiteral("TfrmVendaBalcao"), [] {
    auto* tela = new TfrmVendaBalcao(DM1->ZConnection());
    tela->SetVenda(std::make_unique<TVenda>(DM1->ZConnection(), TModoVenda::VendaBalcao));
    const int tipo = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("TipoComissao"), 0, DM1->ZConnection()).toInt();
    if (tipo >= 0 && tipo <= int(TTipoComissao::ParcelaUnica)) tela->TipoComissao = static_cast<TTipoComissao>(tipo);
    tela->Venda()->SetTipoComissao(tela->TipoComissao);
    return static_cast<QWidget*>(tela);
  });
}
}  // namespace

void RegistrarTelas() {
  // The device screens (the printer seams were installed with the program).
  RegistrarDevices();
  // "Vendas" > "Transmitir VFP-e": the card receivables the validator never got.
  if (!TfrmPrincipal::ModalRegistrado(QStringLiteral("TfrmEnviaVFPe")))
    TfrmPrincipal::RegistrarModal(QStringLiteral("TfrmEnviaVFPe"), [](QWidget* pai) -> QDialog* {
      return DM1 ? new TfrmEnviaVFPe(pai, DM1->ZConnection()) : nullptr;
    });
  if (!MDIGlobal || !DM1) return;
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoes"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoes(DM1->ZConnection())); });
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoesLivres"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoesLivres(DM1->ZConnection())); });
  // Price tables and price ranges on the data module's shared queries.
  MDIGlobal->Registrar(QStringLiteral("TlstTabelaPrecos"), [] {
    return static_cast<QWidget*>(new TlstTabelaPrecos(DM1->Consultas->zqTabelaPrecos, DM1->ZConnection()));
  });
  MDIGlobal->Registrar(QStringLiteral("TfchTabelasPrecos"),
                       [] { return static_cast<QWidget*>(new TfchTabelasPrecos(DM1->Consultas->dsTabelaPrecos)); });
  MDIGlobal->Registrar(QStringLiteral("TlstFaixaPreco"), [] {
    return static_cast<QWidget*>(new TlstFaixaPreco(DM1->Consultas->zqFaixaPreco, DM1->ZConnection()));
  });
  MDIGlobal->Registrar(QStringLiteral("TfchFaixaPreco"),
                       [] { return static_cast<QWidget*>(new TfchFaixaPreco(DM1->Consultas->dsFaixaPreco)); });
  RegistrarCadastros();
  // The stock movement screens: locations and transfers, adjustment, losses,
  // returns, the movement view, consumption requests and their authorisation,
  // store transfers, purchase orders and delivery control.
  RegistrarTelasEstoque(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
  // The AIDF numbering series.
  RegistrarTelasDocumentos(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
  // The back office: deliveries and routes.
  RegistrarTelasBackoffice(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
  // The purchase XML import ("Importar XML's"), with its download by key.
  RegistrarTelasImportacao(*MDIGlobal, DM1->ZConnection());
  // "Serviço" > "Arquivos de Serviços": the NFS-e file exchange.
  RegistrarTelaNfse(*MDIGlobal, DM1->ZConnection());
  // "Serviço" > "Saída/Entrada de Serviços", "CPS", "Serviços emitidos no dia".
  RegistrarTelasServicos(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
  // The stock reports.
  RegistrarRelatorios(*MDIGlobal, DM1->ZConnection());
  // The finance reports: accounts, chart of accounts, cheques, collection,
  // contract end and salary receipt.
  RegistrarRelatoriosFinanceiros(*MDIGlobal, DM1->ZConnection());
  // The finance screens: accounts, cash book, cash accounts, cost centres,
  // cheques, add-ons, sale plans and the time bank.
  RegistrarTelasFinanceiro(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
  // "Vendas" > "Recarga": the recharge screens.
  RegistrarTelasRecarga(*MDIGlobal);
  // The counter-sale screen.
  RegistrarVendaBalcao();
  // The A4 closing report of the till (with the till forms, which the
  // program installed already).
  RegistrarTelasOperacaoCaixa(*MDIGlobal, DM1->ZConnection());
  // The operations on many accounts (multiple receipts, renegotiation,
  // commission closing, bank return, monthly fees) and the points exchange
  // and report.
  RegistrarTelasOperacoes(*MDIGlobal, DM1->ZConnection());
  // The card-machine register: list and record form.
  RegistrarTelasMaquinetaPOS(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
  // The till control screen and the register of tills with their users.
  RegistrarTelasCadastroCaixa(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
  // The SPED form (EFD and SINTEGRA files handed over to the accountant).
  RegistrarTelasFiscais(*MDIGlobal, DM1->ZConnection());
  // The accounting export (import files of the accounting system and the inventory file).
  RegistrarTelasExportacao(*MDIGlobal, DM1->ZConnection());
  // The PAF-ECF screens: tax rates, Z-reduction report and the grouping of coupons.
  RegistrarTelasPAFMDI(*MDIGlobal, DM1->Consultas.get(), DM1->ZConnection());
}
