// The purchase XML import screen and its download by key, as the program
// registers them: the notes a folder lists (signed files of the test PKI's
// supplier), the codes offered for linking, the refusals of "Importar", a
// run that writes the ticked notes, and the download without certificate
// from a loopback HTTPS server playing the outside service.

#include "documents/forms/UfrmDownloadXML.h"
#include "documents/forms/UfrmImportarXML.h"
#include "core/ULivrosEscritos.h"
#include "documents/forms/UfmdMovimentacaoNFe.h"
#include "documents/forms/TelasDocumentosTeste.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/NotasImportacaoTeste.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "dfe/VOZaDFeSSL.h"
#include "registers/forms/UfrmFornecedorProduto.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {

using formsteste::Processar;
using importacaoteste::ChaveTeste;
using importacaoteste::CnpjEmpresa;
using importacaoteste::CnpjFornecedor;
using importacaoteste::GravarNotaAssinada;
using importacaoteste::NotaFornecedor;

const testsupport::TestPki& Pki() { return testsupport::TestPki::Instancia(); }

class TelaImportarXML : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    Empresa = TEmpresa();
    Empresa.CNPJ = QStringLiteral("12.345.678/0001-95");
    IdOperadorLogado = QStringLiteral("1");
    for (const QString& c : importacaoteste::ComandosImportacao()) Sql(c);
  }
  void SetUp() override {
    TelasDocumentos::SetUp();
    if (HasFatalFailure()) return;
    RegistrarTelasImportacao(*mdi, App());
    QStandardPaths::setTestModeEnabled(true);
    TImportarNota::Relogio() = [] { return QDateTime(QDate(2026, 12, 2), QTime(10, 15)); };
  }
  void TearDown() override {
    TImportarNota::Relogio() = nullptr;
    TfmdMovimentacaoNFe::Relogio() = nullptr;
    TelasDocumentos::TearDown();
    Empresa = TEmpresa();
    IdOperadorLogado.clear();
  }
  QString Nota(int nNF, const std::function<void(TNFe&)>& ajuste = nullptr, bool forjar = false, int cStat = 100,
               const QString& digVal = QString(), const QString& chNFe = QString()) {
    return GravarNotaAssinada(
        pasta.path(), Pki().Fornecedor.ArquivoPFX,
        [&](TNFe& n) {
          NotaFornecedor(n, nNF);
          if (ajuste) ajuste(n);
        },
        forjar, cStat, QString(), digVal, chNFe);
  }
  static QString Chave(int nNF) { return ChaveTeste(CnpjFornecedor(), nNF); }
  // The first column of the first row as the screens' connection sees it.
  static QString NaTela(const QString& sql) {
    QSqlQuery q(App());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
  }
  TfrmImportarXML* Tela() {
    auto* t = Abrir<TfrmImportarXML>("TfrmImportarXML");
    if (t) t->Componente().SSL().SetArquivoCA(Pki().ArquivoCA);
    return t;
  }
  void CarregarPasta(TfrmImportarXML* t) {
    t->EscolherPasta = [this] { return pasta.path(); };
    t->btnPasta->click();
    Processar();
  }
  static QStringList Itens(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  static void Escolher(QComboBox* c, const char* inicio) {
    c->setCurrentIndex(c->findText(QString::fromLatin1(inicio), Qt::MatchStartsWith));
    Processar();
  }
  // Nature 1, CFOP 1102, till 1, money, account 2.01.
  static void EscolherTudo(TfrmImportarXML* t) {
    Escolher(t->cbNatop, "[1]");
    Escolher(t->cbCFOP, "[1102]");
    Escolher(t->cbCaixa, "[1]");
    Escolher(t->cbFormaPgto, "[DN]");
    Escolher(t->cbContasCaixa, "[2.01]");
  }

  // The company's record as the movement form checks it.
  static void EmpresaDoFormulario() {
    Empresa.RazaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    Empresa.IE = QStringLiteral("110042490114");
    Empresa.UF = QStringLiteral("SP");
    Empresa.CodCidade = QStringLiteral("3550308");
    Empresa.Cidade = QStringLiteral("SAO PAULO");
    Empresa.Logradouro = QStringLiteral("AV PAULISTA");
    Empresa.Numero = QStringLiteral("1000");
    Empresa.Bairro = QStringLiteral("BELA VISTA");
    Empresa.CEP = QStringLiteral("01310100");
  }
  // The notes of the folder imported by the screen, from another state;
  // gives the id of the movement written.
  QString ImportarPelaTela() {
    auto* t = Tela();
    if (!t) return {};
    CarregarPasta(t);
    t->BitBtn1->click();
    EscolherTudo(t);
    Escolher(t->cbCFOP, "[2102]");  // from another state
    t->BtnOk->click();
    Processar();
    EXPECT_EQ(hook->texts(), QStringList{"1 NFe(s) importada(s) com sucesso."});
    t->close();
    Processar();
    return Valor("SELECT idMovimentacao FROM movimentacao");
  }
  // The movement opened in its form and finished as "[E] Normal".
  void Finalizar(const QString& id) {
    ModoMovimentacao = QStringLiteral("E");
    TQuery* m = consultas->zqMovimentacao;
    m->Close();
    SQLRemoveWhere(*m, false);
    SQLAddWhere(*m, QStringLiteral("m.idMovimentacao = ") + id, false);
    m->Open();
    m->Edit();
    auto* f = Abrir<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe");
    ASSERT_TRUE(f);
    Escolher(f->cbSituacao, "[E]");
    EXPECT_EQ(f->cbSituacao->currentText(), "[E] Normal");
    hook->clear();
    // The note was issued on 10 July 2026, months before the form's today, and
    // entered on 2 December, the import's day: only the issue date is asked about.
    TfmdMovimentacaoNFe::Relogio() = [] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0)); };
    hook->Answer(IDYES);
    f->BtnOkClick(f->BtnOk);
    Processar();
    ASSERT_EQ(hook->texts().size(), 1) << hook->texts().join('\n').toStdString();
    EXPECT_TRUE(hook->texts()[0].startsWith("A data de emissão é")) << hook->texts()[0].toStdString();
    EXPECT_EQ(Valor("SELECT stMov FROM movimentacao"), "E");
  }

  QTemporaryDir pasta;
};

TEST_F(TelaImportarXML, APastaListaSoAsNotasDaEmpresaAindaNaoImportadasEComAssinaturaValida) {
  Nota(321);
  // The same note under a name that is not a key.
  QFile::copy(pasta.filePath(Chave(321) + ".xml"), pasta.filePath("nota.xml"));
  // A note between two other companies, and one imported before.
  Nota(330, [](TNFe& n) { n.Dest.CNPJCPF = QStringLiteral("11222333000181"); });
  Nota(331);
  Sql(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, chaveNFe, stMov, tpNota, modoMov, dtMovimentacao, hrMovimentacao, "
                      "dtEmissao, hrEmissao) VALUES (90, '%1', 'E', 'NFe', 'E', '2026-07-01', '10:00', '2026-07-01', '10:00')")
          .arg(Chave(331)));
  Sql("COMMIT");
  // A note changed after signing.
  const QString adulterada = Nota(332);
  QFile f(adulterada);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray texto = f.readAll().replace("PEDIDO 55", "PEDIDO 99");
  f.close();
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(texto);
  f.close();
  // An "own" note signed by the supplier's certificate.
  const QString forjada = Nota(
      350,
      [](TNFe& n) {
        n.Emit.CNPJCPF = CnpjEmpresa();
        n.Dest.CNPJCPF = CnpjFornecedor();
        n.infNFe.ID = QStringLiteral("NFe") + ChaveTeste(CnpjEmpresa(), 350);
      },
      true);
  // Two notes in one file.
  const QString a = Nota(340), b = Nota(341);
  QFile fa(a), fb(b);
  ASSERT_TRUE(fa.open(QIODevice::ReadWrite) && fb.open(QIODevice::ReadOnly));
  fa.seek(fa.size());
  fa.write(fb.readAll());
  fa.close();
  fb.close();
  QFile::remove(b);

  auto* t = Tela();
  ASSERT_TRUE(t);
  CarregarPasta(t);
  EXPECT_EQ(Itens(t->clbNotas), (QStringList{Chave(321), Chave(340), Chave(341)}));
  EXPECT_EQ(t->Notas().Count(), 3);
  EXPECT_EQ(hook->texts(),
            QStringList{QStringLiteral("A NFe 350 do arquivo %1 não foi assinada pelo certificado do emitente: a nota foi "
                                       "deixada de fora.\n"
                                       "A assinatura da NFe 332 do arquivo %2 não confere: a nota foi deixada de fora.")
                            .arg(forjada, adulterada)});
  // The selected note shows its header and items.
  t->clbNotas->setCurrentRow(2);
  Processar();
  formsteste::Retrato(t, QStringLiteral("importar-xml"));
  EXPECT_EQ(t->lNumero->text(), "341");
  EXPECT_EQ(t->lEmitDest->text(), CnpjFornecedor() + " - FORNECEDOR TESTE LTDA");
  EXPECT_EQ(t->MemoProdutos->toPlainText(), "CERVEJA CAIXA 12\nCOPO");
}

TEST_F(TelaImportarXML, CodigosSemVinculoOferecidosUmaVezEDialogoFechadoNaoImporta) {
  auto novo = [](TNFe& n) {
    n.Det[1].Prod.cProd = QStringLiteral("NOVO1");
    n.Det[0].Prod.cProd = QStringLiteral("cx12");  // linked only as "CX12"
  };
  Nota(321, novo);
  Nota(322, novo);
  auto* t = Tela();
  ASSERT_TRUE(t);
  CarregarPasta(t);
  t->BitBtn1->click();
  EXPECT_EQ(t->Notas().ProdutosSemVinculo({0, 1}).size(), 2u);
  const TListaFornecedorProduto pendentes = t->Notas().ProdutosSemVinculo({0, 1});
  EXPECT_EQ(pendentes[0]->Codigo, "cx12");
  EXPECT_EQ(pendentes[1]->Codigo, "NOVO1");
  EXPECT_EQ(pendentes[1]->NumNF, 321);
  EXPECT_EQ(pendentes[1]->idFornecedor, 20);
  EXPECT_EQ(pendentes[1]->ValCompra, Currency::FromString(QStringLiteral("3.3333")));

  EscolherTudo(t);
  bool dialogo = false;
  formsteste::QuandoModal([&](QWidget* m) {
    auto* d = dynamic_cast<TfrmFornecedorProduto*>(m);
    ASSERT_TRUE(d);
    dialogo = true;
    d->BtnSair->click();
  });
  t->BtnOk->click();
  Processar();
  EXPECT_TRUE(dialogo);
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('\n').toStdString();
  EXPECT_EQ(NaTela("SELECT COUNT(*) FROM movimentacao"), "0");
}

// A denied note is left out; a note without the authority's protocol, or
// with a protocol of another key or of another digest, is listed marked,
// and its import asks first: "no" enters nothing.
TEST_F(TelaImportarXML, NotaSemProtocoloMarcadaEPerguntadaEDenegadaRecusada) {
  Nota(321);
  Nota(322, nullptr, false, 0);
  const QString denegada = Nota(323, nullptr, false, 302);
  Nota(324, nullptr, false, 100, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
  Nota(325, nullptr, false, 100, QString(), Chave(399));
  auto* t = Tela();
  ASSERT_TRUE(t);
  CarregarPasta(t);
  const QString sem = QStringLiteral(" - SEM AUTORIZAÇÃO DA SEFAZ");
  EXPECT_EQ(Itens(t->clbNotas), (QStringList{Chave(321), Chave(322) + sem, Chave(324) + sem, Chave(325) + sem}));
  EXPECT_EQ(hook->texts(),
            QStringList{QStringLiteral("A NFe 323 do arquivo %1 teve o uso denegado pela SEFAZ (302 - Uso Denegado: "
                                       "Irregularidade fiscal do destinatario): uma nota denegada não pode ser importada.")
                            .arg(denegada)});
  EscolherTudo(t);
  t->BitBtn1->click();
  const QString pergunta = QStringLiteral("As notas abaixo não trazem a autorização de uso da SEFAZ (o protocolo de "
                                          "autorização): elas podem nunca ter sido autorizadas.\rNFe 322 (%1)\rNFe 324 (%2)\r"
                                          "NFe 325 (%3)\rConsulte-as na SEFAZ antes de dar entrada. Deseja importá-las mesmo "
                                          "assim?")
                               .arg(Chave(322), Chave(324), Chave(325));
  hook->clear();
  hook->Answer(IDNO);
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{pergunta});
  EXPECT_EQ(NaTela("SELECT COUNT(*) FROM movimentacao"), "0");
  EXPECT_EQ(NaTela("SELECT COUNT(*) FROM pessoas"), "1");
  hook->clear();
  hook->Answer(IDYES);
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), (QStringList{pergunta, "4 NFe(s) importada(s) com sucesso."}));
  EXPECT_EQ(Linhas("SELECT numNF FROM movimentacao ORDER BY numNF"), (QStringList{"321", "322", "324", "325"}));
}

TEST_F(TelaImportarXML, ImportarRecusaOQueFaltaEGravaAsNotasMarcadas) {
  Nota(321);
  Nota(322, [](TNFe& n) { n.Cobr.Dup.Clear(); });
  auto* t = Tela();
  ASSERT_TRUE(t);
  CarregarPasta(t);
  t->BitBtn1->click();
  struct Caso {
    const char* nome;
    std::function<void()> preparo;
    int resposta;  // to the question of the missing instalment data; 0: none
    QString mensagem;
  } casos[] = {
      {"sem natureza", [] {}, 0, "Selecione a natureza de operação."},
      {"sem CFOP", [t] { Escolher(t->cbNatop, "[1]"); }, 0, "Selecione o CFOP."},
      {"sem caixa, não", [t] { Escolher(t->cbCFOP, "[1102]"); }, IDNO,
       "Os dados para a importação das duplicatas não estão selecionados, deseja continuar?"},
      {"sem forma de pagamento", [t] { Escolher(t->cbCaixa, "[1]"); }, 0, "Selecione uma forma de pagamento."},
      {"sem conta", [t] { Escolher(t->cbFormaPgto, "[DN]"); }, 0, "Selecione uma conta do caixa."},
      {"caixa fechado",
       [this, t] {
         Escolher(t->cbContasCaixa, "[2.01]");
         Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONTROLEDOCAIXA', 'True')");
       },
       0, QString()},
      {"sem AIDF",
       [this] {
         Sql("DELETE FROM configuracoes WHERE chave = 'CONTROLEDOCAIXA'");
         Sql("UPDATE aidfs SET especie = 'NFCE'");
       },
       0,
       QStringLiteral("Nenhuma NFe foi importada.\rNFe 321 (chave %1) não importada: AIDF NFe não cadastrada.\rA "
                      "importação parou nesta nota: 1 NFe(s) marcada(s) depois dela não foi(ram) importada(s).")
           .arg(Chave(321))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.preparo();
    hook->clear();
    if (c.resposta) hook->Answer(c.resposta);
    t->BtnOk->click();
    Processar();
    ASSERT_FALSE(hook->texts().isEmpty());
    if (!c.mensagem.isNull()) EXPECT_EQ(hook->texts().last(), c.mensagem);
    EXPECT_EQ(NaTela("SELECT COUNT(*) FROM movimentacao"), "0");
  }
  Sql("UPDATE aidfs SET especie = 'NFE'");
  hook->clear();
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"2 NFe(s) importada(s) com sucesso."});
  // Committed, with the setting written at the press.
  EXPECT_EQ(Linhas("SELECT CONCAT(numNF, ' ', modoMov, ' ', stMov) FROM movimentacao ORDER BY numNF"),
            (QStringList{"321 E M", "322 E M"}));
  EXPECT_EQ(Valor("SELECT GROUP_CONCAT(valor ORDER BY parcela) FROM contas"), "80.00,50.00");
  EXPECT_EQ(Valor("SELECT valor FROM configuracoes WHERE grupo = 'IMPORTACAONFE' AND chave = 'IMPOSTOSDOCADASTRO'"), "S");
  // The list stays: a second press stops at the first note.
  hook->clear();
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhuma NFe foi importada.\rNFe 321 (chave %1) não importada: NFe já "
                                                      "importada.\rA importação parou nesta nota: 1 NFe(s) marcada(s) depois "
                                                      "dela não foi(ram) importada(s).")
                                           .arg(Chave(321))});
}

// Several notes at once, one of them twice in the folder: the run stops at
// the copy, and the clerk reads which notes went in and which was refused.
TEST_F(TelaImportarXML, VariasNotasDizQuaisEntraramEQualFoiRecusada) {
  Nota(321);
  const QString n325 = Nota(325);
  QFile::copy(n325, pasta.filePath(Chave(325) + "-copia.xml"));
  Nota(326);
  auto* t = Tela();
  ASSERT_TRUE(t);
  CarregarPasta(t);
  ASSERT_EQ(t->clbNotas->count(), 4);
  t->BitBtn1->click();
  EscolherTudo(t);
  hook->clear();
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("2 NFe(s) importada(s): 321, 325.\rNFe 325 (chave %1) não importada: "
                                                      "NFe já importada.\rA importação parou nesta nota: 1 NFe(s) "
                                                      "marcada(s) depois dela não foi(ram) importada(s).")
                                           .arg(Chave(325))});
  EXPECT_EQ(Linhas("SELECT numNF FROM movimentacao ORDER BY numNF"), (QStringList{"321", "325"}));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas"), "4");
}

// A supplier's note issued at 00:20 -02:00 on the 1st, imported at 23:50
// -03:00 on the 31st, is the shop's day's note: its signed text's offset
// reaches the import's comparison, and the goods enter on the 31st.
TEST_F(TelaImportarXML, ANoteIssuedAfterMidnightEastOfTheShopIsTheShopsDays) {
  TImportarNota::Relogio() = [] { return QDateTime::fromString(QStringLiteral("2026-12-31T23:50:00-03:00"), Qt::ISODate); };
  GravarNotaAssinada(
      pasta.path(), Pki().Fornecedor.ArquivoPFX,
      [](TNFe& n) {
        NotaFornecedor(n, 330);
        n.Ide.dEmi = QDateTime(QDate(2027, 1, 1), QTime(0, 20));
        n.Ide.dSaiEnt = QDateTime(QDate(2027, 1, 1), QTime(0, 40));
      },
      false, 100, QStringLiteral("-02:00"));
  auto* t = Tela();
  ASSERT_TRUE(t);
  CarregarPasta(t);
  ASSERT_EQ(t->Notas().Count(), 1) << hook->texts().join(" | ").toStdString();
  t->BitBtn1->click();
  EscolherTudo(t);
  hook->clear();
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"1 NFe(s) importada(s) com sucesso."});
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', numNF, dtMovimentacao, dtEmissao) FROM movimentacao"),
            "330 | 2026-12-31 | 2027-01-01");
}

// The road: the supplier's signed note imported with its payables, opened
// in the movement form, made "[E] Normal" and saved: the stock of the linked
// products rises by the quantities in the company's units.
TEST_F(TelaImportarXML, DaNotaDoFornecedorAoEstoqueDosProdutos) {
  EmpresaDoFormulario();
  Nota(321);
  const QString id = ImportarPelaTela();
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(Valor("SELECT CONCAT(stMov, modoMov, ' ', (SELECT COUNT(*) FROM contas WHERE idOrigem = m.idMovimentacao)) "
                  "FROM movimentacao m"),
            "ME 2");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM produtos_estoque WHERE estoque <> 0"), "0");
  Finalizar(id);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, ' ', estoque) FROM produtos_estoque WHERE estoque <> 0 "
                   "ORDER BY idProduto"),
            (QStringList{"1 24.000", "2 3.000"}));
}

// Lines converted into the company's unit by their links (10,00 for 1,5 x 3;
// 100.000,00 for 3; 1.000.000,00 for 7), imported by the screen and
// finished in the movement form that reprices the products: each line keeps
// the note's total and its unit value to four decimals, and the products'
// prices are worked from that figure, never from one cut to three.
TEST_F(TelaImportarXML, AConvertedLineEntersWithItsUnitValueAndThePricesAreWorkedFromIt) {
  EmpresaDoFormulario();
  Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, un, cstICMSEnt, "
      "cstPISEnt, cstCOFINSEnt, cstIPIEnt) VALUES (3, 1, 'GARRAFA', 10, 'T', 'A', 'UN', '00', '50', '50', '00')");
  Sql("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, fatorConversao) VALUES "
      "(20, 1, 'FD3', 3), (20, 2, 'CX3', 3), (20, 3, 'CX7', 7)");
  // The sale price is twice what the product costs (sale taxes of 50%).
  Sql("UPDATE produtos SET pImpVenda = 50, pLucro = 0, pCusto = 0, pAgregacao = 0, pComissao = 0, pImpCompra = 0");
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'RecalcPrecoVenda', 'True')");
  Sql("COMMIT");
  Nota(321, [](TNFe& n) {
    importacaoteste::TrocarLinhas(n, {{"FD3", "1.5", "10.00"}, {"CX3", "1", "100000.00"}, {"CX7", "1", "1000000.00"}});
  });
  const QString id = ImportarPelaTela();
  ASSERT_FALSE(id.isEmpty());
  Finalizar(id);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' ', idProduto, qtde, valUn, subTotal) FROM itens ORDER BY idItem"),
            (QStringList{"1 4.500 2.2222 10.00", "2 3.000 33333.3333 100000.00", "3 7.000 142857.1429 1000000.00"}));
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' ', totalBruto, totalLiquido) FROM movimentacao"), "1100010.00 1100010.00");
  // The note's line over its quantity, to the three decimals of the
  // product's columns, and twice that for the sale.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' ', idProduto, valCompra, valAquisicao, valVenda) FROM produtos ORDER BY idProduto"),
            (QStringList{"1 2.222 2.222 4.444", "2 33333.333 33333.333 66666.667", "3 142857.143 142857.143 285714.286"}));
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, ' ', estoque) FROM produtos_estoque WHERE estoque <> 0 ORDER BY idProduto"),
            (QStringList{"1 4.500", "2 3.000", "3 7.000"}));
}

// December's EFD and SINTEGRA already written when the note comes in on
// 2 December: the import is done and the clerk is told which books lack it.
TEST_F(TelaImportarXML, NotaNumDiaDeLivrosJaGeradosAvisaQuais) {
  LivrosEscritos::Registrar(connection(), LivrosEscritos::TLivro::EFD, QDate(2026, 12, 1), QDate(2026, 12, 31));
  LivrosEscritos::Registrar(connection(), LivrosEscritos::TLivro::SINTEGRA, QDate(2026, 12, 1), QDate(2026, 12, 31));
  Nota(321);
  auto* t = Tela();
  ASSERT_TRUE(t);
  CarregarPasta(t);
  t->BitBtn1->click();
  EscolherTudo(t);
  Escolher(t->cbCFOP, "[2102]");
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(),
            (QStringList{"A NFe 321 entrou no estoque em 02/12/2026, e estes livros desse mês já foram gerados: "
                         "EFD ICMS/IPI de 12/2026, SINTEGRA de 12/2026. Gere-os de novo para que tragam esta nota.",
                         "1 NFe(s) importada(s) com sucesso."}));
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', numNF, dtMovimentacao) FROM movimentacao"), "321|2026-12-02");
}

// ---- The download by key ----

class DownloadXML : public TelaImportarXML {
 protected:
  void SetUp() override {
    TelaImportarXML::SetUp();
    if (HasFatalFailure()) return;
    servidor = std::make_unique<testsupport::TlsServer>(Pki().Servidor.ArquivoCert, Pki().Servidor.ArquivoChave, QString());
    Sql(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPORTACAONFE', 'URLDOWNLOADXML', '%1'), "
                       "('IMPORTACAONFE', 'ARQUIVOCA', '%2')")
            .arg(servidor->Url(QStringLiteral("/services.php")), Pki().ArquivoCA));
    Sql("COMMIT");
  }
  // The key typed into the dialog and Enter.
  static void DigitarChave(TfrmDownloadXML* d, const QString& chave) {
    d->meChaveAcesso->setText(chave);
    formsteste::Tecla(d->meChaveAcesso, Qt::Key_Return);
  }
  static QByteArray Captcha() {
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png.toBase64();
  }
  testsupport::TlsAnswer Texto(const QByteArray& corpo) {
    testsupport::TlsAnswer a;
    a.body = corpo;
    a.contentType = "text/html; charset=utf-8";
    return a;
  }
  std::unique_ptr<testsupport::TlsServer> servidor;
};

TEST_F(DownloadXML, ChaveCurtaNadaFazEDigitoErradoRecusa) {
  TfrmDownloadXML d(App());
  d.rbSemCertificado->setChecked(true);
  d.show();
  formsteste::Retrato(&d, QStringLiteral("download-xml"));
  const QString chave = ChaveTeste(CnpjFornecedor(), 321);
  DigitarChave(&d, chave.left(43));
  EXPECT_TRUE(hook->texts().isEmpty());
  QString errada = chave;
  errada[43] = QLatin1Char(chave[43] == QLatin1Char('9') ? '0' : char(chave[43].toLatin1() + 1));
  DigitarChave(&d, errada);
  EXPECT_EQ(hook->texts(), QStringList{"Chave invalida."});
  EXPECT_TRUE(servidor->Requests().empty());
  // An address that is not https is refused before anything is sent.
  Sql("UPDATE configuracoes SET valor = 'http://127.0.0.1:1/services.php' WHERE chave = 'URLDOWNLOADXML'");
  hook->clear();
  DigitarChave(&d, chave);
  ASSERT_FALSE(hook->texts().isEmpty());
  EXPECT_TRUE(hook->texts().first().contains("deve ser seguro (https)")) << hook->texts().first().toStdString();
  EXPECT_FALSE(d.panelCaptcha->isVisible());
}

TEST_F(DownloadXML, SemCertificadoCaptchaCodigoEXmlSalvoComoVeioEImportadoPelaTela) {
  // The supplier's signed note, as the service hands it.
  const QString arquivo = Nota(321);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  f.close();
  QFile::remove(arquivo);
  const QByteArray endereco = servidor->Url(QStringLiteral("/baixar")).toUtf8();
  servidor->AddAnswers({Texto(endereco), Texto(Captcha()), Texto(endereco), Texto(xml)});

  auto* t = Tela();
  ASSERT_TRUE(t);
  bool baixou = false;
  formsteste::QuandoModal([&](QWidget* m) {
    auto* d = dynamic_cast<TfrmDownloadXML*>(m);
    ASSERT_TRUE(d);
    d->rbSemCertificado->setChecked(true);
    DigitarChave(d, Chave(321));
    if (!d->panelCaptcha->isVisible()) {
      ADD_FAILURE() << hook->texts().join('\n').toStdString();
      d->reject();
      return;
    }
    EXPECT_TRUE(d->TimerLimite->isActive());
    formsteste::Digitar(d->edtCaptcha, QStringLiteral("ab12"));
    EXPECT_EQ(d->edtCaptcha->text(), "AB12");
    baixou = true;
    formsteste::Tecla(d->edtCaptcha, Qt::Key_Return);
  });
  t->btnDownloadXML->click();
  Processar();
  ASSERT_TRUE(baixou);
  EXPECT_EQ(Itens(t->clbNotas), QStringList{Chave(321)});
  EXPECT_EQ(t->clbNotas->item(0)->checkState(), Qt::Checked);
  EXPECT_FALSE(t->btnPasta->isEnabled());
  EXPECT_EQ(hook->texts(), QStringList{"Download concluído!"});
  // Saved byte for byte, in the user's own folder.
  QFile salvo(t->edtPasta->text() + Chave(321) + ".xml");
  ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
  EXPECT_EQ(salvo.readAll(), xml);
  EXPECT_EQ(QFileInfo(t->edtPasta->text()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  // The requests: the address by a multipart form, then the forms with a
  // random installation id, the typed code and the key.
  const std::vector<testsupport::TlsRequest> r = servidor->Requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].target, "/services.php");
  EXPECT_TRUE(r[0].Header("Content-Type").startsWith("multipart/form-data; boundary="));
  EXPECT_TRUE(r[0].body.contains("name=\"serv\"\r\n\r\nnfe\r\n"));
  const QString id = NaTela("SELECT valor FROM configuracoes WHERE chave = 'IDDOWNLOADXML'");
  EXPECT_EQ(id.size(), 32);
  EXPECT_EQ(r[1].body, "id=" + id.toUtf8());
  EXPECT_EQ(r[3].body, "id=" + id.toUtf8() + "&captcha=AB12&chave=" + Chave(321).toUtf8());
  EXPECT_EQ(r[3].Header("User-Agent"), "Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0");
}

TEST_F(DownloadXML, ErrosDoServicoVoltamParaAChave) {
  const QByteArray endereco = servidor->Url(QStringLiteral("/baixar")).toUtf8();
  struct Caso {
    const char* nome;
    QByteArray resposta;  // of the XML request
    const char* mensagem;
  } casos[] = {
      {"erro do serviço", "[ERRO_CAPTCHA] Código incorreto", "[ERRO_CAPTCHA] Código incorreto"},
      {"não é NF-e", "<html>manutenção</html>", "Erro ao baixar XML\nArquivo inválido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    servidor->AddAnswers({Texto(endereco), Texto(Captcha()), Texto(endereco), Texto(c.resposta)});
    TfrmDownloadXML d(App());
    d.rbSemCertificado->setChecked(true);
    d.show();
    hook->clear();
    DigitarChave(&d, Chave(321));
    ASSERT_TRUE(d.panelCaptcha->isVisible()) << hook->texts().join('\n').toStdString();
    d.edtCaptcha->setText(QStringLiteral("X1"));
    d.btnBaixar->click();
    EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_FALSE(d.panelCaptcha->isVisible());
    EXPECT_EQ(d.mmMsg->toPlainText(), "Digite a Chave de acesso");
    EXPECT_TRUE(d.Arquivo().isEmpty());
  }
  // No code typed in time: the timer's expiry asks for the key again.
  servidor->AddAnswers({Texto(endereco), Texto(Captcha())});
  TfrmDownloadXML d(App());
  d.rbSemCertificado->setChecked(true);
  d.show();
  DigitarChave(&d, Chave(321));
  ASSERT_TRUE(d.panelCaptcha->isVisible());
  EXPECT_EQ(d.TimerLimite->interval(), 110000);
  d.TimerLimite->start(1);
  EXPECT_TRUE(formsteste::Esperar([&] { return !d.panelCaptcha->isVisible(); }));
  EXPECT_EQ(d.mmMsg->toPlainText(), "Digite a Chave de acesso");
  // "Sair" before any download: result 2.
  d.BtnCancel->click();
  EXPECT_EQ(d.result(), 2);
}

TEST_F(DownloadXML, ComCertificadoConfirmaEBaixaDaAutoridade) {
  const QString arquivo = Nota(321);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(f.readAll());
  f.close();
  QFile::remove(arquivo);
  emissornfeteste::Autoridade autoridade;
  autoridade.Preparar(App());
  // The recipient's confirmation, then the distribution by key with the
  // authorised note zipped.
  const QString proc = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
                       xml.mid(xml.indexOf(QStringLiteral("<NFe"))) +
                       emissornfeteste::ProtocoloNFe(Chave(321), 100, QStringLiteral("Autorizado o uso da NF-e"), QString()) +
                       QStringLiteral("</nfeProc>");
  const QString zip = QString::fromLatin1(qCompress(proc.toUtf8()).mid(4).toBase64());
  autoridade.Servidor.AddAnswers(
      {autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")),
       testsupport::TlsAnswer::Soap(RespostaSoapNFe(
           QStringLiteral("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
                          "<verAplic>1.0</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
                          "<dhResp>2026-12-17T10:00:00-03:00</dhResp><ultNSU>000000000000001</ultNSU>"
                          "<maxNSU>000000000000001</maxNSU><loteDistDFeInt><docZip NSU=\"000000000000001\" "
                          "schema=\"procNFe_v4.00.xsd\">") +
               zip + QStringLiteral("</docZip></loteDistDFeInt></retDistDFeInt>"),
           QStringLiteral("nfeDistDFeInteresseResult")))});
  TfrmDownloadXML d(App());
  d.Emissor = [&]() -> TEmissorNFe& {
    TEmissorNFe& e = TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::toNFe, App(), uEmissorNFe::toDownload);
    autoridade.Ligar(e);
    return e;
  };
  int espera = 0;
  d.Esperar = [&](int ms) { espera = ms; };
  d.show();
  DigitarChave(&d, Chave(321));
  EXPECT_EQ(hook->texts(), QStringList{"Download concluído!"}) << d.mmMsg->toPlainText().toStdString();
  EXPECT_EQ(espera, 7500);
  EXPECT_EQ(d.result(), 1);
  EXPECT_FALSE(d.SemCertificado());
  EXPECT_EQ(d.Arquivo(), Chave(321) + ".xml");
  QFile salvo(d.Pasta() + d.Arquivo());
  ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
  EXPECT_TRUE(salvo.readAll().contains("<NFe"));
  const std::vector<testsupport::TlsRequest> r = autoridade.Servidor.Requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[0].body.contains("<tpEvento>210210</tpEvento>"));
  EXPECT_TRUE(r[1].body.contains(Chave(321).toUtf8()));
}

}  // namespace
