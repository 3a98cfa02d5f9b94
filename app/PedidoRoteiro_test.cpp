// An order of the back office walked through the program's own wiring
// (InstalarPrograma and the back office's screens registered in the MDI, at
// 1366x768 offscreen): "Pedidos" -> "Adicionar", the seller taken from the
// operator's sector, a customer with a plan, two lines (goods and a
// service), kept open and reserved with its delivery in one commit, then
// closed into a finished sale with its movement, receivables and service
// order; cancelled from the list (F7) and reopened (F9).  A reserved order
// whose delivery ends on the delivery control is stored again on the order
// screen.  The questions are answered by the message hook.

#include "app/UInstalarPrograma.h"
#include "backoffice/forms/URegistroBackoffice.h"
#include "backoffice/forms/UfmdVendas.h"
#include "backoffice/forms/UlstVendas.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "shell/forms/UPrincipal.h"
#include "devices/EstacaoTeste.h"
#include "sale/controller/VendaControllerTeste.h"
#include "sale/controller/uVenda.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/UrptVenda.h"
#include "reports/forms/uRptContratoVenda.h"
#include "devices/VOZaDevice.h"
#include "shell/forms/DireitosTeste.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UMDI.h"
#include "stock/UControleEntrega.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Valores.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>

namespace roteiropedido {

using testsupport::C;

void ProcessarPedido() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

class RoteiroPedido : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos", "entrega_itens", "entrega", "setores_por_operador", "setores",
                          "movimentacao"})
      Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    InstalarPrograma();
    // The station: deliveries from orders, till 3.
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>(
        QByteArrayLiteral("[MiniImpressora]\nfabricante=1\n[InfoGeral]\nidCaixa=3\n[vendas]\nGerarEntrega=True\n"));
    Exec("UPDATE pessoas SET tpCliente = 'S', idPlanoVenda = 1, limiteCredito = 1000 WHERE idPessoa = 20");
    Exec("UPDATE pessoas SET tpVendedor = 'S' WHERE idPessoa = 30");
    Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'LOJA')");
    Exec("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (1, 1, 30)");
    Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, intervalo, "
         "codTipoPgEnt, codTipoPgPar, baixarEntrada) VALUES (1, 'A PRAZO 30', 'S', 0, 10, 10, 0, '30', 'DN', 'CR', 'N')");
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codServico, pSN, "
         "cstPIS, pPIS, cstCOFINS, pCOFINS) VALUES (9, 2, 'INSTALACAO', 50, 'T', 'A', '1401', 5, '01', 1.65, '01', 7.6)");
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53' WHERE idProduto = 1");
    // The shop has the goods it sells: negative stock is blocked.
    Exec("UPDATE produtos_estoque SET estoque = 500 WHERE idProduto = 1");
    consultas = std::make_unique<TConsultasDM1>(connection());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 768);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarTelasBackoffice(*mdi, consultas.get(), connection());
    area->show();
    // The clerk closes the proposal each save shows (the sale document form
    // of the installed documents), and its caption is kept.
    vigia = std::make_unique<QTimer>();
    vigia->setInterval(10);
    QObject::connect(vigia.get(), &QTimer::timeout, [this] {
      if (auto* r = qobject_cast<TrptVenda*>(QApplication::activeModalWidget()); r && r->isVisible()) {
        propostas << r->windowTitle();
        r->reject();
      }
      // The contract goes to the station's dot-matrix printer.
      if (auto* c = qobject_cast<TrptContatoVendas*>(QApplication::activeModalWidget()); c && c->isVisible()) {
        propostas << c->windowTitle();
        c->cbTipoImpressora->setCurrentIndex(2);
        c->cbImpressoraMatricial->setCurrentIndex(0);
        // To look at the dialog: TARV_RETRATOS names a folder that gets its picture.
        if (const QString pasta = qEnvironmentVariable("TARV_RETRATOS"); !pasta.isEmpty())
          c->grab().save(QDir(pasta).filePath(QStringLiteral("contrato-venda.png")));
        c->BtnPrint->click();
        c->reject();
      }
    });
    vigia->start();
  }
  void TearDown() override {
    vigia.reset();
    if (area) {
      area->closeAllSubWindows();
      ProcessarPedido();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    ProcessarPedido();
    hook.reset();
    consultas.reset();
    ControleEntrega::SetReprocessarPedido(nullptr);
    SetDocumentosFinanceiros(nullptr);
    ModoVendaDireta = false;
    VendaBanco::TearDown();
  }
  // Customer 20 and one line of 10, saved open (neither concluded nor reserved).
  void SalvarAberto(TfmdVendas* tela) {
    tela->SetCliente(20);
    Linha(tela->Venda(), 1, "P", "1", "10");
    hook->Answer(IDNO);  // "Deseja concluir a venda?"
    hook->Answer(IDNO);  // "Deseja reservar a mercadoria?"
    tela->BtnOk->click();
    ProcessarPedido();
  }
  // "Pedidos" -> "Adicionar": the order screen on a new order of customer 20.
  TfmdVendas* NovoPedido() {
    mdi->CriaForm(QStringLiteral("TlstVendas"));
    auto* lista = Aberta<TlstVendas>("TlstVendas");
    if (!lista) return nullptr;
    lista->BtnAdd->click();
    auto* tela = Aberta<TfmdVendas>("TfmdVendas");
    if (tela) tela->SetCliente(20);
    return tela;
  }
  template <class T>
  T* Aberta(const char* classe) {
    ProcessarPedido();
    auto* f = dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    return f;
  }
  static void Linha(TVenda* venda, std::int64_t produto, const char* tipo, const char* qtde, const char* valUn) {
    auto* i = new TItemVendaDto();
    i->IdProduto = produto;
    i->IdEstoque = 1;
    i->Nome = produto == 9 ? QStringLiteral("INSTALACAO") : QStringLiteral("PRODUTO");
    i->Un = QStringLiteral("UN");
    i->Tipo = QString::fromLatin1(tipo);
    i->Qtde = C(qtde);
    i->ValUn = C(valUn);
    venda->AddItem(i);
  }
  void Tecla(QWidget* alvo, int tecla) {
    QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &p);
    ProcessarPedido();
  }
  // "Pedidos" -> "Adicionar": a new order of customer 20 with its two lines,
  // kept open and reserved.
  std::int64_t Reservar() {
    mdi->CriaForm(QStringLiteral("TlstVendas"));
    auto* lista = Aberta<TlstVendas>("TlstVendas");
    if (!lista) return 0;
    lista->BtnAdd->click();
    auto* tela = Aberta<TfmdVendas>("TfmdVendas");
    if (!tela) return 0;
    EXPECT_EQ(tela->edtVendedor->text(), QStringLiteral("VENDEDOR A"));
    tela->SetCliente(20);
    EXPECT_EQ(tela->edtPlanoVenda->text(), QStringLiteral("A PRAZO 30"));
    Linha(tela->Venda(), 1, "P", "2", "10");
    Linha(tela->Venda(), 9, "S", "1", "50");
    tela->CarregarTela(true);
    EXPECT_EQ(tela->edtTotal->text(), QStringLiteral("70,00"));
    hook->Answer(IDNO);   // "Deseja concluir a venda?"
    hook->Answer(IDYES);  // "Deseja reservar a mercadoria?"
    tela->BtnOk->click();
    ProcessarPedido();
    EXPECT_FALSE(mdi->FindForm(QStringLiteral("TfmdVendas")));
    return Valor("SELECT MAX(idVenda) FROM vendas").toLongLong();
  }
  QString Valor(const char* sql) {
    const QStringList l = Tabela(QString::fromUtf8(sql));
    return l.isEmpty() ? QString() : l.first();
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
  std::unique_ptr<QTimer> vigia;
  QStringList propostas;
};

TEST_F(RoteiroPedido, AnOrderTypedReservedClosedCancelledAndReopenedThroughTheProgram) {
  const std::int64_t id = Reservar();
  ASSERT_GT(id, 0) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  const QString v = QString::number(id);
  // Reserved, with its delivery, committed together.
  EXPECT_EQ(Tabela("SELECT status, idCliente, idVendedor, idPlanoVenda FROM vendas"), QStringList{"R | 20 | 30 | 1"});
  EXPECT_EQ(Tabela("SELECT idVenda, situacao FROM entrega"), QStringList{v + " | A"});
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM itens_vendas"), QStringList{"2"});

  // Opened again from the list and closed.
  auto* lista = Aberta<TlstVendas>("TlstVendas");
  ASSERT_TRUE(lista);
  lista->AplicarFiltro(false);
  ASSERT_TRUE(lista->ZQMestre->Locate(QStringLiteral("idVenda"), QVariant::fromValue<qlonglong>(id)));
  lista->BtnEdit->click();
  auto* tela = Aberta<TfmdVendas>("TfmdVendas");
  ASSERT_TRUE(tela);
  EXPECT_EQ(tela->edtStatus->text(), QStringLiteral("Reservado"));
  hook->clear();
  hook->Answer(IDYES);  // "Deseja concluir a venda?"
  tela->BtnOk->click();
  ProcessarPedido();
  EXPECT_FALSE(hook->texts().contains(QStringLiteral("Deseja reservar a mercadoria?")));
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"F"});
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM movimentacao WHERE idVenda = " + v + " AND stMov <> 'C'"), QStringList{"1"});
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos WHERE idVenda = " + v), QStringList{"A"});
  EXPECT_FALSE(Tabela("SELECT idConta FROM contas WHERE status = 'A' AND tpOrigem IN ('MOV', 'SER')").isEmpty());

  // The closed order's profit and its contract from the list, through the installed documents.
  {
    relatoriosforms::GanchoPreview previews;
    QTemporaryDir saida;
    const QString pastaAntes = PastaSaidaPadrao();
    DefinirPastaSaidaPadrao(saida.path());
    Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPRESSORAMATRICIAL', 'BALCAO', 'contrato.txt')");
    Exec("INSERT INTO mala_direta (tipo, descricao, texto) VALUES (1, 'CONTRATO', 'EU, <<Razao_Social>>, DEVO <<Valor_Venda>>.')");
    lista->AplicarFiltro(false);
    ASSERT_TRUE(lista->ZQMestre->Locate(QStringLiteral("idVenda"), QVariant::fromValue<qlonglong>(id)));
    hook->clear();
    lista->btnDetal->click();
    ASSERT_EQ(previews.vistos.size(), 1u) << hook->texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(previews.vistos[0].titulo, QStringLiteral("Ganho por Venda"));
    EXPECT_EQ(previews.vistos[0].detalhes.size(), 2u);
    EXPECT_TRUE(previews.Texto().contains(QStringLiteral("Venda: ") + v.rightJustified(10, u'0')));
    propostas.clear();
    lista->btnContrato->click();
    ProcessarPedido();
    EXPECT_EQ(propostas, QStringList{QStringLiteral("Contato de Venda")});
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Impressão concluida")});
    QFile contrato(QDir(saida.path()).filePath(QStringLiteral("contrato.txt")));
    ASSERT_TRUE(contrato.open(QIODevice::ReadOnly));
    const QByteArray b = contrato.readAll();
    EXPECT_TRUE(b.contains("CONTRATO: " + v.rightJustified(10, u'0').toLatin1()));
    EXPECT_TRUE(b.contains("EU, CLIENTE FIEL, DEVO 70.")) << b.constData();
    DefinirPastaSaidaPadrao(pastaAntes);
  }

  // Cancelled from the list with F7, then reopened with F9.
  lista->AplicarFiltro(false);
  ASSERT_TRUE(lista->ZQMestre->Locate(QStringLiteral("idVenda"), QVariant::fromValue<qlonglong>(id)));
  hook->clear();
  hook->Answer(IDYES);  // "Deseja cancelar essa venda?"
  Tecla(lista->cxGrid1DBTableView1, Qt::Key_F7);
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"C"}) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  EXPECT_EQ(Tabela("SELECT stMov FROM movimentacao WHERE idVenda = " + v), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos WHERE idVenda = " + v), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT DISTINCT status FROM contas WHERE tpOrigem IN ('MOV', 'SER')"), QStringList{"C"});
  // Its waiting delivery ends with it, off every route; reopened, it waits again.
  EXPECT_EQ(Tabela("SELECT situacao, motivoRecusa FROM entrega"), QStringList{"R | Venda cancelada"});
  hook->Answer(IDYES);  // "Deseja reabrir essa venda?"
  Tecla(lista->cxGrid1DBTableView1, Qt::Key_F9);
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"A"}) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  EXPECT_EQ(Tabela("SELECT situacao, motivoRecusa FROM entrega"), QStringList{"A | NULL"});
}

TEST_F(RoteiroPedido, ADeliveryEndedOnTheDeliveryControlStoresItsOrderAgain) {
  const std::int64_t id = Reservar();
  ASSERT_GT(id, 0);
  const int entrega = Valor("SELECT idEntrega FROM entrega").toInt();
  // Out for delivery, then back with one of the two pieces refused.
  hook->clear();
  ControleEntrega::TEntrega e = ControleEntrega::CarregarEntrega(connection(), QString::number(entrega));
  ControleEntrega::AlterarSituacao(connection(), e);
  e = ControleEntrega::CarregarEntrega(connection(), QString::number(entrega));
  for (auto& l : e.Linhas)
    if (l.IdProduto == 1) l.QtdeDevolvida = C("1");
  ControleEntrega::AlterarSituacao(connection(), e);
  // The order was read back and confirmed on the order screen: its lines
  // with the returned piece taken off, the instalments on the new total.
  EXPECT_EQ(Tabela("SELECT status, vTotal, qtdeParcelas, vParcela FROM vendas"), QStringList{"F | 60.000 | 1 | 60.000"});
  EXPECT_TRUE(hook->shown().isEmpty()) << hook->texts().join(QStringLiteral(" / ")).toStdString();  // nothing asked
}

// The printed finance documents, recorded.
class TDocumentosRoteiro : public IDocumentosFinanceiros {
 public:
  explicit TDocumentosRoteiro(QStringList* log) : Log(log) {}
  QStringList* Log;
  void ReciboConta(QWidget*, const QString&, bool) override {}
  void CarneBloqueto(QWidget*, TTipoOrigem, const QString& id) override { *Log << QStringLiteral("carne ") + id; }
  void UnicoBoleto(QWidget*, const QString&) override {}
  void CarneBoleto(QWidget*, const QString&, const QString&) override {}
  void NotaPromissoria(QWidget*, const TNotaPromissoria& n) override {
    *Log << QStringLiteral("nota %1 %2 %3 %4").arg(n.Numero, n.Emitente.Nome, n.Vencimento.toString(Qt::ISODate),
                                                    n.Valor.ToString(2));
  }
  void MovimentacaoCaixa(QWidget*, const TMovimentacaoCaixa&) override {}
};

TEST_F(RoteiroPedido, AClosedOrderPrintsItsBookAndANoteOfWhatIsLeftDueOnTheLastInstalment) {
  QStringList log;
  SetDocumentosFinanceiros(std::make_unique<TDocumentosRoteiro>(&log));
  Config("VENDAS", "GERARCARNEPROMISSORIA", "True");
  Exec("UPDATE plano_vendas SET intervalo = '30\\\\60\\\\90' WHERE idPlanoVenda = 1");
  auto* tela = NovoPedido();
  ASSERT_TRUE(tela);
  Linha(tela->Venda(), 1, "P", "100", "10");
  tela->CarregarTela(true);
  tela->edtEntrada->setText(QStringLiteral("100"));
  tela->edtEntradaExit();
  ASSERT_EQ(tela->Venda()->GetDados()->QtdeParcelas, 3);
  hook->Answer(IDYES);  // "Deseja concluir a venda?"
  tela->BtnOk->click();
  ProcessarPedido();
  // The closed order's proposal came first, through the installed documents.
  EXPECT_EQ(propostas, QStringList{QStringLiteral("Proposta de venda")});
  const QString id = Valor("SELECT idVenda FROM vendas");
  ASSERT_EQ(Valor("SELECT status FROM vendas"), QStringLiteral("F")) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  const QString ultima = Valor(("SELECT MAX(c.dtVencimento) FROM contas AS c JOIN movimentacao AS m ON (m.idMovimentacao = "
                                "c.idOrigem) WHERE c.tpOrigem = 'MOV' AND m.idVenda = " + id.toStdString()).c_str());
  // The third instalment's date, whatever calendar rule the accounts follow.
  EXPECT_GT(QDate::fromString(ultima, Qt::ISODate), QDate::currentDate().addDays(80));
  EXPECT_EQ(log, (QStringList{"carne " + id, "nota " + id + " 20 - CLIENTE FIEL " + ultima + " 900,00"}));
}

// An order of 29,00: 15,00 and 5,00 of goods, a surcharge of 2,00 typed by
// value and 7,00 of freight.  Its movement carries the surcharge and the
// freight on its lines as the order spread them, and adds up to the order's
// total, which its accounts are.
TEST_F(RoteiroPedido, AnOrderWithFreightAndASurchargeClosesIntoAMovementThatAddsUp) {
  auto* tela = NovoPedido();
  ASSERT_TRUE(tela);
  Linha(tela->Venda(), 1, "P", "3", "5");
  Linha(tela->Venda(), 1, "P", "1", "5");
  tela->CarregarTela(true);
  tela->cbTipoFrete->setCurrentIndex(0);  // FOB
  tela->edtFrete->setText(QStringLiteral("7"));
  tela->edtFreteExit();
  tela->edtvAcrescimo->setText(QStringLiteral("2"));
  tela->edtvAcrescimoExit();
  EXPECT_EQ(tela->edtTotal->text(), QStringLiteral("29,00"));
  hook->Answer(IDYES);  // "Deseja concluir a venda?"
  tela->BtnOk->click();
  ProcessarPedido();
  ASSERT_EQ(Valor("SELECT status FROM vendas"), QStringLiteral("F")) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  EXPECT_EQ(Tabela("SELECT vAcrescimo FROM itens_vendas ORDER BY idItem"), (QStringList{"1.500", "0.500"}));
  EXPECT_EQ(Tabela("SELECT totalBruto, valAcrecimo, valOutrasDespesas, valFrete, valDesconto, totalLiquido "
                   "FROM movimentacao WHERE stMov = 'E'"),
            QStringList{"20.00 | 2.00 | 2.00 | 7.00 | 0.00 | 29.00"});
  // Line by line: the surcharge is in the other expenses, its column says how much.
  EXPECT_EQ(Tabela("SELECT subTotal, valAcrecimo, valOutrasDespesas, valFrete, "
                   "subTotal - valDesconto + valOutrasDespesas + valFrete FROM itens ORDER BY idItem"),
            (QStringList{"15.00 | 1.50 | 1.50 | 5.25 | 21.75", "5.00 | 0.50 | 0.50 | 1.75 | 7.25"}));
  EXPECT_EQ(Tabela("SELECT SUM(valor) FROM contas WHERE tpOrigem = 'MOV' AND status <> 'C'"), QStringList{"29.00"});
}

// The clerk reserves more chairs than the shop holds: refused in words,
// nothing stored, the order still open on the screen; with the chairs in,
// the same save asks again and reserves.
TEST_F(RoteiroPedido, AReservationOfMoreThanTheStockIsRefusedAndAskedAgain) {
  Exec("UPDATE produtos_estoque SET estoque = 2 WHERE idProduto = 1");
  Exec("COMMIT");
  auto* tela = NovoPedido();
  ASSERT_TRUE(tela);
  Linha(tela->Venda(), 1, "P", "3", "10");
  tela->CarregarTela(true);
  const auto reservar = [&] {
    hook->clear();
    hook->Answer(IDNO);   // "Deseja concluir a venda?"
    hook->Answer(IDYES);  // "Deseja reservar a mercadoria?"
    tela->BtnOk->click();
    ProcessarPedido();
  };
  reservar();
  EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Deseja concluir a venda?"),
                                        QStringLiteral("Deseja reservar a mercadoria?"),
                                        QStringLiteral("Não há estoque de 1 - PRODUTO para este pedido: ele leva 3,000 e "
                                                       "só existem 2,000 unidades disponíveis. Nada foi gravado.")}));
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas"), QStringList{"0"});
  ASSERT_EQ(mdi->FindForm(QStringLiteral("TfmdVendas")), tela);
  EXPECT_EQ(tela->Venda()->GetDados()->Status, TStatusVenda::svAberta);

  Exec("UPDATE produtos_estoque SET estoque = 3 WHERE idProduto = 1");
  Exec("COMMIT");
  reservar();
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"R"}) << hook->texts().join(QStringLiteral(" / ")).toStdString();
}

TEST_F(RoteiroPedido, DirectSaleOpensOnANewOrderAndStartsTheNextOneAfterASave) {
  ModoVendaDireta = true;
  mdi->CriaForm(QStringLiteral("TfmdVendas"));
  auto* tela = Aberta<TfmdVendas>("TfmdVendas");
  ASSERT_TRUE(tela);
  ASSERT_TRUE(Integracoes().ConfigurarTela);
  Integracoes().ConfigurarTela(QStringLiteral("VendaDireta1"), tela);
  ASSERT_TRUE(tela->Venda());
  EXPECT_EQ(tela->edtVendedor->text(), QStringLiteral("VENDEDOR A"));
  EXPECT_FALSE(tela->BtnPrint->isVisibleTo(tela));
  SalvarAberto(tela);
  EXPECT_EQ(Tabela("SELECT status, vTotal FROM vendas"), QStringList{"A | 10.000"});
  ASSERT_EQ(mdi->FindForm(QStringLiteral("TfmdVendas")), tela);
  EXPECT_TRUE(tela->edtIdVenda->text().isEmpty());
  EXPECT_EQ(tela->grdItens->rowCount(), 0);
  EXPECT_EQ(tela->edtVendedor->text(), QStringLiteral("VENDEDOR A"));
  EXPECT_TRUE(ModoVendaDireta);
}


// The clerk without the direct sale's "Salvar", seller, "Novo Cliente" and
// its discount, surcharge, freight and entry boxes: each stays off as the
// screen sets itself up and as the order changes, and each action, called,
// says why and does nothing; the master's login gives them back.
TEST_F(RoteiroPedido, ADirectSaleWithoutItsRightsKeepsTheirControlsOffAndSavesNothing) {
  direitosteste::TAcessoDeTeste acesso(connection());
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  ModoVendaDireta = true;
  const auto abrir = [this]() -> TfmdVendas* {
    mdi->CriaForm(QStringLiteral("TfmdVendas"));
    auto* tela = Aberta<TfmdVendas>("TfmdVendas");
    if (tela) Integracoes().ConfigurarTela(QStringLiteral("VendaDireta1"), tela);
    return tela;
  };
  TfmdVendas* tela = abrir();
  ASSERT_TRUE(tela && tela->Venda());
  // The controls of those rights on the screen open, those enabled.
  const auto ligados = [&] {
    QStringList l;
    for (QWidget* w : std::initializer_list<QWidget*>{tela->BtnOk, tela->btnVendedor, tela->btnNovoCliente,
                                                      tela->cbTipoFrete, tela->edtFrete, tela->edtpDesconto,
                                                      tela->edtvDesconto, tela->edtpAcrescimo, tela->edtvAcrescimo,
                                                      tela->edtEntrada})
      if (w->isEnabled()) l << w->objectName();
    return l;
  };
  EXPECT_EQ(ligados(), QStringList{});
  tela->SetCliente(20);
  Linha(tela->Venda(), 1, "P", "1", "10");
  tela->CarregarTela(true);
  EXPECT_EQ(ligados(), QStringList{});
  hook->clear();
  tela->BtnOkClick();
  tela->btnVendedorClick();
  tela->btnNovoClienteClick();
  using direitosteste::Negado;
  EXPECT_EQ(hook->texts(), (QStringList{Negado("Salvar"), Negado("Selecionar Vendedor"), Negado("Novo Cliente")}));
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas"), QStringList{"0"});

  // The manager: the same screen, opened again, saves.
  tela->close();
  ProcessarPedido();
  ASSERT_TRUE(acesso.Entrar(902, QStringLiteral("gerente"), true));
  tela = abrir();
  ASSERT_TRUE(tela && tela->Venda());
  EXPECT_EQ(ligados().size(), 10);
  SalvarAberto(tela);
  EXPECT_EQ(Tabela("SELECT status, vTotal FROM vendas"), QStringList{"A | 10.000"});
}

}  // namespace roteiropedido
