// The road of an NF-e typed on the movement screens, as a clerk walks it,
// wired as the program wires itself (InstalarPrograma): a new exit on the
// movement form (nature, customer picked by number), two lines added in the
// item form through the product list (one taxed with ST), saved; then the
// document built from the stored movement, signed, checked against the
// program's schemas and xmlsec1, sent to the authority on loopback, its
// authorised nfeProc stored, and the movement finished, with the stock moved.
// Stand-in only at the outside edge: the tax authority.

#include "app/ArquivosDoMesTeste.h"
#include "app/UInstalarPrograma.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/forms/TelasDocumentosTeste.h"
#include "documents/forms/UfchMovimentacaoNFe.h"
#include "documents/forms/UfmdMovimentacaoNFe.h"
#include "documents/forms/UfrmEventosNFe.h"
#include "documents/forms/UlstMovimentacaoNFe.h"
#include "documents/uBloMovimentacao.h"
#include "documents/uEnviosNFe.h"
#include "documents/uRaizXML.h"
#include "reports/forms/UrptTotalPorCFOP.h"
#include "reports/forms/UrptTributacaoPisCofins.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"
#include "schema/UBaseReferencia.h"
#include "schema/UDefTarvECF.h"
#include "fiscalfiles/EFDTeste.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/uEstoque.h"
#include "testsupport/XmlSec.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace roteiromovimentacao {

using formsteste::Processar;

class RoteiroMovimentacaoNFe : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"impostos", "cfops", "nat_op", "aidfs", "itens", "num_series", "movimentacao", "contas",
                          "pessoas", "cidades", "produtos", "produtos_estoque", "composicao", "grupo_produtos",
                          "estoque", "tanques", "precos"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Sql("INSERT INTO nat_op (idNatOp, descricao, tipo, alteraProduto, transferencia) VALUES (1, 'VENDA', 'S', 'N', 'N')");
    Sql("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('5102', 1, 'VENDA', 0), "
        "('5403', 1, 'VENDA ST', 0)");
    Sql("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal, ultimoNumero) VALUES "
        "(1, 'NFe', '1', 'NFE', 1, 999999, 41)");
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpFornecedor, tpTransportador, cpfCnpj, "
        "codCidade, bairro, logradouro, numero, cep, diaVencimento) VALUES (15, 'CLIENTE TESTE', 'F', 'S', 'N', 'N', "
        "'529.982.247-25', '4106902', 'CENTRO', 'RUA A', '10', '80020310', 0)");
    Sql("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'LOJA')");
    Sql("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo, SubTipo) VALUES (1, 'PRODUTOS', 'P', '00')");
    // A screw taxed at 18 %, and an engine oil whose ICMS is collected in
    // advance for the buyer (CST 10, 40 % added value, 18 % internal rate).
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, ncm, valCompra, pAgregacao, pImpVenda, pCusto, "
        "pLucro, pComissao, pImpCompra, tpManufatura, controleNumSerie, status, cstICMS, pICMS, cstPIS, pPIS, "
        "cstCOFINS, pCOFINS, cstIPI, valVenda, pAgrICMSST, pICMSST, cest) VALUES "
        "(1, 1, 'PARAFUSO', 'UN', '73181500', 5, 0, 0, 0, 100, 0, 0, 'T', 'N', 'A', '000', 18, '01', 1.65, '01', 7.6, "
        "'53', 10, 0, 0, NULL), "
        "(2, 1, 'OLEO MOTOR', 'UN', '27101932', 10, 0, 0, 0, 100, 0, 0, 'T', 'N', 'A', '010', 18, '01', 1.65, '01', "
        "7.6, '53', 20, 40, 18, '0600700')");
    Sql("UPDATE produtos_estoque SET estoque = 10");
    Sql("DELETE FROM configuracoes WHERE grupo IN ('InfoGeral', 'NFe')");
    Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'BloquearEstoqueNegativo', 'True'), "
        "('InfoGeral', 'idPrecoPadraoVenda', '0')");
  }
  void SetUp() override {
    TelasDocumentos::SetUp();
    if (HasFatalFailure()) return;
    // The program as a shop runs it: the stock resolver's real product list among the rest.
    InstalarPrograma();
    autoridade = std::make_unique<emissornfeteste::Autoridade>();
    autoridade->Preparar(App());
    Sql("COMMIT");
    Empresa.CRT = 3;  // the normal regime: CST codes
    Empresa.Tel = QStringLiteral("4133334444");
  }
  void TearDown() override {
    TelasDocumentos::TearDown();
    autoridade.reset();
    TEstoque::DeleteInstance();
    ModoMovimentacao.clear();
  }

  // The product list as the clerk answers it: the row of the product, OK.
  void EscolherNaLista(qlonglong idProduto) {
    formsteste::QuandoModal([this, idProduto](QWidget* m) {
      auto* lista = dynamic_cast<TlstAuxiliar*>(m);
      if (!lista) {
        ADD_FAILURE() << "another window: " << m->windowTitle().toStdString();
        return;
      }
      listas << lista->windowTitle();
      EXPECT_TRUE(lista->zrqAuxiliar->Locate(QStringLiteral("Id. Produto"), idProduto)) << idProduto;
      lista->BtnOk->click();
    });
  }
  static void Escolher(QComboBox* c, const char* inicio) {
    const int i = c->findText(QString::fromUtf8(inicio), Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << inicio;
    c->setCurrentIndex(i);
    Processar();
  }
  // Types a value into a box of the item form and leaves it with Enter.
  static void Preencher(TDBEditEx* caixa, const char* texto) {
    caixa->selectAll();
    formsteste::Tecla(caixa, Qt::Key_Backspace);
    formsteste::Digitar(caixa, QString::fromUtf8(texto));
    formsteste::Tecla(caixa, Qt::Key_Return);
  }
  // One line in the item form: the product from the list, its quantity
  // typed, the form's "Salvar".
  void Linha(TfchMovimentacaoNFe* f, const char* qtde, const char* cfop) {
    ASSERT_TRUE(f);
    Escolher(f->cbCFOP, cfop);
    Preencher(f->dbEdtQtde, qtde);
    // "Deseja inserir outro registro?", if asked, is answered No.
    f->BtnOk->click();
    Processar();
  }
  QString Elemento(const QString& xml, const QString& nome) {
    const qsizetype i = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char('>'));
    const qsizetype f = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
    return i < 0 || f < 0 ? QString() : xml.mid(i + nome.size() + 2, f - i - nome.size() - 2);
  }
  std::string Textos() const { return hook->texts().join(QStringLiteral(" | ")).toStdString(); }
  // "Adicionar" on the movement list, which shows stored movements: the
  // new movement's form, its AIDF list answered with the first row.
  TfmdMovimentacaoNFe* AdicionarNaLista(TlstMovimentacaoNFe* lista) {
    EXPECT_GT(lista->ZQMestre->RecordCount(), 0);
    hook->clear();
    lista->BtnAdd->click();
    Processar();
    auto* fmd = Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe");
    EXPECT_TRUE(fmd) << Textos();
    if (fmd) fmd->MostrarLista = [](TlstAuxiliar&) { return int(QDialog::Accepted); };
    return fmd;
  }

  // The movement form as the movement list opens it for a new exit, with
  // the nature and the customer (typed by number) chosen.
  TfmdMovimentacaoNFe* NovaSaida() {
    ModoMovimentacao = QStringLiteral("S");
    TQuery* m = consultas->zqMovimentacao;
    m->Close();
    SQLRemoveWhere(*m, false);
    SQLAddWhere(*m, QStringLiteral("m.idMovimentacao = 0"), false);
    m->Open();
    m->Append();
    auto* fmd = Abrir<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe");
    if (!fmd) return nullptr;
    Escolher(fmd->cbNatop, "[1]");
    fmd->cbNatopExit();
    fmd->dbeNome->setText(QStringLiteral("15"));
    fmd->dbeNomeExit();
    Processar();
    EXPECT_EQ(fmd->ZQMestre->FieldByName(QStringLiteral("idPessoa")).AsString(), "15") << Textos();
    return fmd;
  }
  // "Adicionar" on the movement form, the product from the list, one line.
  void NovaLinha(TfmdMovimentacaoNFe* fmd, qlonglong idProduto, const char* qtde, const char* cfop) {
    EscolherNaLista(idProduto);
    fmd->BtnAdd->click();
    Processar();
    auto* f = Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe");
    ASSERT_TRUE(f) << Textos();
    EXPECT_EQ(f->dbeNome->text(), Valor(QStringLiteral("SELECT nome FROM produtos WHERE idProduto = %1").arg(idProduto)));
    Linha(f, qtde, cfop);
    ASSERT_FALSE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << Textos();
  }
  // Emission, as the movement list's "Gerar NFe" does it: the number from
  // the series, the document built, signed, checked against the schema and
  // xmlsec1, sent synchronously, authorised and stored; the movement
  // finished.  The stored nfeProc's text.
  QString Autorizar(const QString& id, int numero) {
    Sql(QStringLiteral("UPDATE aidfs SET ultimoNumero = ultimoNumero + 1 WHERE idAidf = 1"));
    Sql(QStringLiteral("UPDATE movimentacao SET tpEmissao = '1', numNF = %1 WHERE idMovimentacao = %2").arg(numero).arg(id));
    TEmissorNFe& emissor = autoridade->Emissor(App(), uEmissorNFe::toNFe);
    if (relogioDaNota) emissor.GetVOZaNFe().NotasFiscais().Relogio = relogioDaNota;
    TRaizXML raiz(nullptr, App(), &emissor.GetVOZaNFe());
    raiz.SetMovimentacao(id.toLongLong());
    EXPECT_EQ(QString(), MensagemDaFalha([&] { ASSERT_TRUE(raiz.Salvar()); }));
    chave = raiz.ChaveNfe();
    Sql(QStringLiteral("UPDATE movimentacao SET chaveNFe = '%1' WHERE idMovimentacao = %2").arg(raiz.ChaveNfe(), id));
    const TReturnBoolean lida = emissor.LerArquivoXML(raiz.FileName());
    EXPECT_FALSE(lida.HasError) << lida.Mensage.toStdString();
    if (lida.HasError) return {};
    QString erros;
    EXPECT_TRUE(emissor.ValidarRegrasdeNegocios(erros)) << erros.toStdString();
    NotaFiscal& nota = emissor.GetVOZaNFe().NotasFiscais()[0];
    EXPECT_EQ(QString(), MensagemDaFalha([&] { nota.Assinar(); }));
    EXPECT_EQ(QString(), ErrosXmllint(nota.XMLAssinado(), QStringLiteral("nfe_v4.00.xsd"),
                                      QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/")));
    QString saida;
    EXPECT_TRUE(testsupport::XmlSecVerifica(nota.XMLAssinado(), QStringLiteral("infNFe"), &saida)) << saida.toStdString();

    autoridade->Servidor.AddAnswer(autoridade->Autorizacao());
    const TReturnBoolean enviada = emissor.Enviar(1, false, true);
    EXPECT_FALSE(enviada.HasError) << enviada.Mensage.toStdString();
    EXPECT_EQ(autoridade->Chaves(), QStringList{raiz.ChaveNfe()});
    EXPECT_TRUE(emissor.GravarXML());
    TMovimentacaoBlo(App()).Finalizar(id.toLongLong());
    Sql("COMMIT");
    QFile arquivo(emissor.ArquivoXMLAtual());
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << emissor.ArquivoXMLAtual().toStdString();
    const QString proc = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(proc.contains(QStringLiteral("<nfeProc"))) << proc.left(200).toStdString();
    EXPECT_EQ(Elemento(proc, QStringLiteral("cStat")), "100");
    EXPECT_EQ(QString(), ErrosXmllint(proc, QStringLiteral("procNFe_v4.00.xsd"),
                                      QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/")));
    return proc;
  }

  std::unique_ptr<emissornfeteste::Autoridade> autoridade;
  QStringList listas;
  QString chave;  // of the last note authorised
  std::function<QDateTime()> relogioDaNota;  // the document component's clock (none: the station's)
};

TEST_F(RoteiroMovimentacaoNFe, AnExitTypedOnTheScreensIsAuthorisedAndMovesTheStock) {
  // ---- The movement form, as the movement list opens it for a new exit.
  TfmdMovimentacaoNFe* fmd = NovaSaida();
  ASSERT_TRUE(fmd);

  // ---- Two lines in the item form: 2 screws, 1 oil with ST.
  NovaLinha(fmd, 1, "2", "[5102]");
  EscolherNaLista(2);
  fmd->BtnAdd->click();
  Processar();
  auto* f = Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe");
  ASSERT_TRUE(f) << Textos();
  EXPECT_EQ(f->cbCST_ICMS->currentText().left(5), "[010]");
  Linha(f, "1", "[5403]");
  ASSERT_FALSE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << Textos();
  EXPECT_EQ(listas, QStringList({"Lista auxiliar de produtos", "Lista auxiliar de produtos"}));

  // ---- "Salvar" on the movement form commits the movement and its lines.
  hook->clear();
  fmd->BtnOkClick(fmd->BtnOk);
  Processar();
  ASSERT_FALSE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe")) << Textos();
  const QString id = Valor("SELECT MAX(idMovimentacao) FROM movimentacao");
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(Linhas("SELECT idProduto, qtde, codCfop, cstICMS, subTotal, bcICMS, vICMS, bcICMSST, vICMSST FROM itens "
                   "WHERE idMovimentacao = " + id + " ORDER BY idItem"),
            QStringList({"1|2.000|5102|000|20.00|20.00|3.60|0.00|0.00",
                         "2|1.000|5403|010|20.00|20.00|3.60|28.00|1.44"}));

  // ---- Emission, as the movement list's "Gerar NFe" does it.
  const QString proc = Autorizar(id, 42);
  ASSERT_FALSE(proc.isEmpty());

  // The customer was registered with the city lookup and no country: her
  // Brazilian city puts her in Brazil, never EXTERIOR.
  const QString ender = Elemento(proc, QStringLiteral("enderDest"));
  EXPECT_EQ(QStringList({Elemento(ender, "cMun"), Elemento(ender, "xMun"), Elemento(ender, "UF"), Elemento(ender, "cPais"),
                         Elemento(ender, "xPais")})
                .join(QLatin1Char('|')),
            "4106902|CURITIBA|PR|1058|BRASIL")
      << ender.toStdString();
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', stMov, numNF, chaveNFe) FROM movimentacao WHERE idMovimentacao = " + id),
            "E|42|" + chave);
  EXPECT_EQ(Linhas("SELECT idProduto, estoque FROM produtos_estoque ORDER BY idProduto"),
            QStringList({"1|8.000", "2|9.000"}));
  // The document's totals are the movement's.
  const QString total = Valor("SELECT CONCAT_WS('|', totalBruto, totalLiquido, valICMS, bcICMSST, valICMSST) "
                              "FROM movimentacao WHERE idMovimentacao = " + id);
  const QString icmsTot = Elemento(proc, QStringLiteral("ICMSTot"));
  EXPECT_EQ(QStringList({Elemento(icmsTot, "vProd"), Elemento(icmsTot, "vNF"), Elemento(icmsTot, "vICMS"),
                         Elemento(icmsTot, "vBCST"), Elemento(icmsTot, "vST")})
                .join(QLatin1Char('|')),
            total);
}

// The clock runs past midnight of a month's last day while the clerk types
// the note: opened at 23:58 of 30 November, saved at 00:00:09 of 1
// December and sent at once, it is issued on 1 December (the movement, dhEmi
// and dhSaiEnt) and is in December's EFD, SINTEGRA and accounting export,
// in none of November's.
TEST_F(RoteiroMovimentacaoNFe, ANoteOpenedBeforeMidnightAndSavedAfterItIsTheNewDaysInEveryFile) {
  QDateTime agora(QDate(2026, 11, 30), QTime(23, 58, 0));
  TfmdMovimentacaoNFe::Relogio() = [&agora] { return agora; };
  relogioDaNota = [&agora] { return agora; };
  struct Volta {
    TEmpresa empresa = Empresa;
    ~Volta() {
      TfmdMovimentacaoNFe::Relogio() = nullptr;
      Empresa = empresa;
    }
  } volta;
  TfmdMovimentacaoNFe* fmd = NovaSaida();
  ASSERT_TRUE(fmd);
  EXPECT_EQ(fmd->dbeDtEmissao->text(), "30/11/2026");
  agora = agora.addSecs(75);  // the line, at 23:59:15
  NovaLinha(fmd, 1, "2", "[5102]");
  agora = QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9));
  hook->clear();
  fmd->BtnOkClick(fmd->BtnOk);
  Processar();
  ASSERT_FALSE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe")) << Textos();
  const QString id = Valor("SELECT MAX(idMovimentacao) FROM movimentacao");
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', dtEmissao, hrEmissao, dtMovimentacao, hrMovimentacao) FROM movimentacao "
                  "WHERE idMovimentacao = " + id),
            "2026-12-01|00:00:09|2026-12-01|00:00:09");

  // "Gerar NFe" at 00:00:30.
  agora = agora.addSecs(21);
  const QString proc = Autorizar(id, 42);
  ASSERT_FALSE(proc.isEmpty());
  // The wall-clock moment (the offset after it is the zone the NF-e settings give).
  EXPECT_EQ(Elemento(proc, QStringLiteral("dhEmi")).left(19), "2026-12-01T00:00:09");
  EXPECT_EQ(Elemento(proc, QStringLiteral("dhSaiEnt")).left(19), "2026-12-01T00:00:09");
  EXPECT_EQ(chave.mid(2, 4), "2612");

  // The two months' files.
  efdteste::PerfilEContador(Empresa);
  Empresa.Email = QStringLiteral("loja@exemplo.com.br");
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  using arquivosdomesteste::Conta;
  const arquivosdomesteste::TArquivosDoMes novembro =
      arquivosdomesteste::Arquivos(App(), QDate(2026, 11, 1), pasta.path());
  const arquivosdomesteste::TArquivosDoMes dezembro =
      arquivosdomesteste::Arquivos(App(), QDate(2026, 12, 1), pasta.path());
  ASSERT_EQ(novembro.erros, QString());
  ASSERT_EQ(dezembro.erros, QString());
  const QString c100 = QStringLiteral("^\\|C100\\|1\\|0\\|15\\|55\\|00\\|1\\|42\\|%1\\|01122026\\|01122026\\|").arg(chave);
  const QString r50 = QStringLiteral("^50\\d{14}.{14}20261201PR551  000042");
  const QString nfm = QStringLiteral("^NFM\\|.*\\|%1\\|").arg(chave);
  EXPECT_EQ(Conta(dezembro.efd, c100), 1) << dezembro.efd.join('\n').toStdString();
  EXPECT_GE(Conta(dezembro.sintegra, r50), 1) << dezembro.sintegra.join('\n').toStdString();
  EXPECT_EQ(Conta(dezembro.contabil, nfm), 1) << dezembro.contabil.join('\n').toStdString();
  for (const QStringList* l : {&novembro.efd, &novembro.sintegra, &novembro.contabil})
    EXPECT_EQ(Conta(*l, chave) + Conta(*l, QStringLiteral("^50.{28}2026\\d{4}PR551  000042")), 0)
        << l->join('\n').toStdString();
}

// "Adicionar" on the exit and entry lists opens a new, empty movement while
// the list shows stored ones (a counter sale's NFC-e, a stock adjustment):
// a refused save writes nothing, a save writes one new row, and every stored
// movement stays as it was, column by column.
TEST_F(RoteiroMovimentacaoNFe, AddOnTheMovementListsStartsANewMovementAndLeavesTheStoredOnesAlone) {
  const QString hoje = QDate::currentDate().toString(Qt::ISODate);
  Sql("INSERT INTO nat_op (idNatOp, descricao, tipo, alteraProduto, transferencia) VALUES (2, 'COMPRA', 'E', 'N', 'N')");
  Sql(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, modoMov, tpNota, especie, stMov, idNatOp, dtEmissao, "
                     "hrEmissao, dtMovimentacao, hrMovimentacao, totalLiquido) VALUES "
                     "(7, 'S', 'NFCe', 'NFCe', 'E', 1, '%1', '08:15:00', '%1', '08:15:00', 7.00), "
                     "(8, 'E', 'AJU', 'AJU', 'E', 2, '%1', '08:20:00', '%1', '08:20:00', 0.00)")
          .arg(hoje));
  Sql("COMMIT");
  QStringList guardadas = Linhas("SELECT * FROM movimentacao ORDER BY idMovimentacao");
  ASSERT_EQ(guardadas.size(), 2);

  for (const char* modo : {"S", "E"}) {
    SCOPED_TRACE(modo);
    ModoMovimentacao = QString::fromLatin1(modo);
    auto* lista = Abrir<TlstMovimentacaoNFe>("TlstMovimentacaoNFe");
    ASSERT_TRUE(lista);
    auto* fmd = AdicionarNaLista(lista);  // the list shows the stored movement of its direction
    ASSERT_TRUE(fmd);
    EXPECT_EQ(fmd->ZQMestre->State(), TDataSetState::dsInsert);
    EXPECT_EQ(fmd->DBENumReg->text(), QString());
    EXPECT_EQ(fmd->ZQMestre->FieldByName(QStringLiteral("modoMov")).AsString(), ModoMovimentacao);
    EXPECT_EQ(fmd->dbeNome->text(), QString());
    // Saved without an AIDF: refused, nothing written, the form stays.
    hook->clear();
    fmd->BtnOk->click();
    Processar();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione a AIDF.")});
    ASSERT_TRUE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe"));
    EXPECT_EQ(Linhas("SELECT * FROM movimentacao ORDER BY idMovimentacao"), guardadas);
    if (ModoMovimentacao == QLatin1String("S")) {
      // The AIDF and the customer chosen, saved: one new exit.
      fmd->btnAIDF->click();
      fmd->dbeNome->setText(QStringLiteral("15"));
      fmd->dbeNomeExit();
      Processar();
      hook->clear();
      fmd->BtnOk->click();
      Processar();
      ASSERT_FALSE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe")) << Textos();
      EXPECT_EQ(Linhas("SELECT * FROM movimentacao WHERE idMovimentacao IN (7, 8) ORDER BY idMovimentacao"), guardadas);
      EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', modoMov, tpNota, idNatOp, idPessoa, idAidf, stMov) FROM movimentacao "
                       "WHERE idMovimentacao NOT IN (7, 8)"),
                QStringList{QStringLiteral("S|NFe|1|15|1|M")});
      guardadas = Linhas("SELECT * FROM movimentacao ORDER BY idMovimentacao");
    } else {
      fmd->BtnCancel->click();
      Processar();
      ASSERT_FALSE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe")) << Textos();
      EXPECT_EQ(Linhas("SELECT * FROM movimentacao ORDER BY idMovimentacao"), guardadas);
    }
    lista->close();
    Processar();
  }
}

// After a counter sale, a new NF-e typed from the exit list: "Adicionar" on
// the list, "Adicionar" on the items with a product, "Salvar". One new
// movement with its line; the sale's movement, its lines and its stock stay
// byte for byte as they were, table by table.
TEST_F(RoteiroMovimentacaoNFe, ANewNFeWithALineAfterACounterSaleLeavesTheSaleAlone) {
  const QString hoje = QDate::currentDate().toString(Qt::ISODate);
  // The counter sale: finished, its money taken, its stock moved (10 - 2,5).
  Sql(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, modoMov, tpNota, especie, stMov, idNatOp, modFrete, "
                     "dtEmissao, hrEmissao, dtMovimentacao, hrMovimentacao, totalBruto, totalLiquido) VALUES "
                     "(2, 'S', 'VB', 'VB', 'E', 0, 0, '%1', '08:15:00', '%1', '08:15:00', 12.50, 12.50)")
          .arg(hoje));
  Sql("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, idEstoque, cancelado) VALUES "
      "(2, 1, 1, 2.5, 5, 12.50, 1, 'N')");
  Sql("UPDATE produtos_estoque SET estoque = 7.5 WHERE idProduto = 1");
  Sql("COMMIT");
  const char* const kTabelas[][2] = {
      {"movimentacao", "SELECT * FROM movimentacao WHERE idMovimentacao = 2"},
      {"itens", "SELECT * FROM itens WHERE idMovimentacao = 2 ORDER BY idItem"},
      {"produtos_estoque", "SELECT * FROM produtos_estoque WHERE idProduto = 1"}};
  QList<QStringList> antes;
  for (const auto& t : kTabelas) antes << Linhas(t[1]);
  ASSERT_EQ(antes[1].size(), 1);

  ModoMovimentacao = QStringLiteral("S");
  auto* lista = Abrir<TlstMovimentacaoNFe>("TlstMovimentacaoNFe");
  ASSERT_TRUE(lista);
  auto* fmd = AdicionarNaLista(lista);  // the sale is on the list
  ASSERT_TRUE(fmd);
  Escolher(fmd->cbNatop, "[1]");
  fmd->cbNatopExit();
  fmd->btnAIDF->click();
  fmd->dbeNome->setText(QStringLiteral("15"));
  fmd->dbeNomeExit();
  Processar();

  EscolherNaLista(2);
  fmd->BtnAdd->click();
  Processar();
  auto* f = Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe");
  ASSERT_TRUE(f) << Textos();
  EXPECT_EQ(f->dbeNome->text(), "OLEO MOTOR");
  EXPECT_EQ(fmd->ZQMestre->FieldByName(QStringLiteral("tpNota")).AsString(), "NFe");
  Linha(f, "1", "[5102]");
  ASSERT_FALSE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << Textos();
  hook->clear();
  fmd->BtnOk->click();
  Processar();
  ASSERT_FALSE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe")) << Textos();

  for (std::size_t i = 0; i < std::size(kTabelas); ++i)
    EXPECT_EQ(Linhas(kTabelas[i][1]), antes[int(i)]) << kTabelas[i][0];
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', modoMov, tpNota, idNatOp, idPessoa, stMov) FROM movimentacao "
                   "WHERE idMovimentacao <> 2"),
            QStringList{QStringLiteral("S|NFe|1|15|M")});
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', i.idItem, i.idProduto, i.qtde) FROM itens AS i "
                   "WHERE i.idMovimentacao <> 2"),
            QStringList{QStringLiteral("1|2|1.000")});
}

// Notes made by the movement builder, as the counter and the return
// screens make them, in a database whose tax situation codes came from the
// first run's copy of the reference tables: an exit whose lines carry
// freight, insurance and other costs, authorised, and a return of the sale
// (CFOP 1202).  Each header is the sum of its lines, each ICMS base the
// line's value with its costs, the document passes the public schema and
// its totals rule; the return carries the products' entry codes, which the
// PIS/COFINS entries report lists; "Total por CST" gives the notes' own
// values under the codes' published texts.
TEST_F(RoteiroMovimentacaoNFe, NotesOfTheBuilderAddUpPassTheSchemaAndFillTheFiscalReports) {
  // ---- The codes as a new database gets them.
  const QString referencia = App().databaseName() + QStringLiteral("_ref");
  Sql(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(referencia));
  struct TAoSair {
    std::function<void()> f;
    ~TAoSair() { f(); }
  } apagar{[this, referencia] { Sql(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(referencia)); }};
  ASSERT_TRUE(TBaseReferencia::Carregar(App(), referencia));
  Sql("DELETE FROM csts");
  for (const QString& sql : TDefTarvECF::SQLsInserirRegistros(App().databaseName(), referencia))
    if (sql.contains(QStringLiteral(".csts ("))) Sql(sql);
  Sql("INSERT INTO nat_op (idNatOp, descricao, tipo, alteraProduto, transferencia) VALUES "
      "(2, 'DEVOLUCAO DE VENDA', 'E', 'N', 'N')");
  Sql("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('1202', 2, 'DEVOLUCAO', 1)");
  Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpFornecedor, tpTransportador, cpfCnpj, "
      "codCidade, diaVencimento) VALUES (16, 'TRANSPORTES LTDA', 'J', 'N', 'N', 'S', '11.444.777/0001-61', "
      "'4106902', 0)");
  // Bought with the right to PIS/COFINS credit (the screw) and without (the oil).
  Sql("UPDATE produtos SET cstICMSEnt = '000', pICMSEnt = 18, cstPISEnt = '50', pPISEnt = 1.65, "
      "cstCOFINSEnt = '50', pCOFINSEnt = 7.6, cstIPIEnt = '49' WHERE idProduto = 1");
  Sql("UPDATE produtos SET cstICMSEnt = '060', cstPISEnt = '70', cstCOFINSEnt = '70', cstIPIEnt = '49' "
      "WHERE idProduto = 2");
  Sql("COMMIT");

  TPessoaDto cliente(App());
  cliente.SetIdpessoa(15);
  TVendaDto venda;
  venda.Cliente = &cliente;
  // A note of the builder: its header from the customer, as a sale's.
  const auto nota = [&](TModoMov modo, int natOp) {
    auto b = std::make_unique<TMovimentacaoBlo>(App());
    b->SetModo(modo);
    const TReturnBoolean r = b->SetVenda(&venda, TTipoNota::tnNFe);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    b->SetFinNFe(1);
    b->Registro().IdNatOp = natOp;
    b->Registro().ModFrete = 9;
    return b;
  };
  const auto linha = [](TMovimentacaoBlo& b, int produto, const char* qtde, const char* valUn, const char* cfop,
                        const char* desconto = "0", const char* outras = "0", const char* frete = "0",
                        const char* seguro = "0") {
    auto i = std::make_unique<TItemMovimentacaoDto>();
    i->IdProduto = produto;
    i->IdEstoque = 1;
    i->Qtde = Currency::FromString(QString::fromLatin1(qtde));
    i->ValUn = Currency::FromString(QString::fromLatin1(valUn));
    i->ValDesconto = Currency::FromString(QString::fromLatin1(desconto));
    i->ValOutrasDespesas = Currency::FromString(QString::fromLatin1(outras));
    i->ValFrete = Currency::FromString(QString::fromLatin1(frete));
    i->ValSeguro = Currency::FromString(QString::fromLatin1(seguro));
    i->CodCfop = QString::fromLatin1(cfop);
    const TReturnInteger r = b.AddItem(std::move(i));
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  };
  const auto gravar = [this](TMovimentacaoBlo& b) {
    const TReturnBoolean g = b.Gravar();
    EXPECT_FALSE(g.HasError) << g.Mensage.toStdString();
    Sql("COMMIT");
    return QString::number(b.Registro().IdMovimentacao);
  };
  // The header's figures and the sums of its lines, side by side.
  const auto cabecalhoEItens = [this](const QString& id) {
    return QStringList{
        Valor("SELECT CONCAT_WS('|', totalBruto, valDesconto, valOutrasDespesas, valFrete, valSeguro, bcICMS, "
              "valICMS, valICMSST, valPIS, valCOFINS, totalLiquido) FROM movimentacao WHERE idMovimentacao = " + id),
        Valor("SELECT CONCAT_WS('|', SUM(subTotal), SUM(valDesconto), SUM(valOutrasDespesas), SUM(valFrete), "
              "SUM(valSeguro), SUM(bcICMS), SUM(vICMS), SUM(vICMSST), SUM(vPIS), SUM(vCOFINS), SUM(subTotal - "
              "valDesconto + valOutrasDespesas + valFrete + valSeguro + vICMSST + vIPI)) FROM itens "
              "WHERE idMovimentacao = " + id)};
  };

  // ---- The exit, freight paid by the sender (CIF): the freight enters the ICMS base.
  auto saida = nota(TModoMov::mmSaida, 1);
  saida->Registro().ModFrete = 0;
  saida->Registro().IdTransportador = 16;
  saida->Registro().UfTransp = QStringLiteral("PR");
  saida->Registro().CidadeTransp = QStringLiteral("CURITIBA");
  saida->Registro().EnderecoTransp = QStringLiteral("RUA DOS FRETES 1");
  linha(*saida, 1, "3", "10", "5102", "1.5", "0.9", "2", "0.5");
  linha(*saida, 2, "1", "20", "5403", "0", "0", "1");
  const QString idSaida = gravar(*saida);
  EXPECT_EQ(Linhas("SELECT idProduto, cstICMS, cstPIS, bcICMS, vICMS FROM itens WHERE idMovimentacao = " + idSaida +
                   " ORDER BY idItem"),
            QStringList({"1|000|01|31.90|5.74", "2|010|01|21.00|3.78"}));
  const QStringList somaSaida = cabecalhoEItens(idSaida);
  EXPECT_EQ(somaSaida.value(0), somaSaida.value(1));
  // Sent under the number and key the builder gave it.
  const QString proc = Autorizar(idSaida, saida->Registro().NumNf);
  ASSERT_FALSE(proc.isEmpty());
  const QString icmsTot = Elemento(proc, QStringLiteral("ICMSTot"));
  QStringList xml;
  for (const char* e : {"vProd", "vDesc", "vOutro", "vFrete", "vSeg", "vBC", "vICMS", "vST", "vPIS", "vCOFINS", "vNF"})
    xml << Elemento(icmsTot, QString::fromLatin1(e));
  EXPECT_EQ(xml.join(QLatin1Char('|')), somaSaida.value(0)) << icmsTot.toStdString();
  EXPECT_EQ(Elemento(proc, QStringLiteral("modFrete")), "0");

  // ---- The return of the sale: the products' entry codes.
  auto retorno = nota(TModoMov::mmEntrada, 2);
  linha(*retorno, 1, "4", "10", "1202");
  linha(*retorno, 2, "2", "5", "1202");
  const QString idRetorno = gravar(*retorno);
  TMovimentacaoBlo(App()).Finalizar(idRetorno.toLongLong());
  Sql("COMMIT");
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', m.modoMov, i.idProduto, i.codCfop, i.cstICMS, i.cstPIS, i.cstCOFINS, "
                   "i.cstIPI) FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
                   "WHERE i.idMovimentacao = " + idRetorno + " ORDER BY i.idItem"),
            QStringList({"E|1|1202|000|50|50|49", "E|2|1202|060|70|70|49"}));
  const QStringList somaRetorno = cabecalhoEItens(idRetorno);
  EXPECT_EQ(somaRetorno.value(0), somaRetorno.value(1));

  // ---- The reports of the notes' month, printed through their windows.
  const QDate inicio = QDate::fromString(
      Valor("SELECT MIN(dtMovimentacao) FROM movimentacao WHERE idMovimentacao IN (" + idSaida + ", " + idRetorno + ")"),
      Qt::ISODate);
  const QDate fim = QDate::fromString(
      Valor("SELECT MAX(dtMovimentacao) FROM movimentacao WHERE idMovimentacao IN (" + idSaida + ", " + idRetorno + ")"),
      Qt::ISODate);
  ASSERT_TRUE(inicio.isValid() && fim.isValid());
  std::vector<std::vector<QStringList>> impressos;
  const TGanchoPreview anterior =
      DefinirGanchoPreview([&impressos](TRelatorio& r) { impressos.push_back(r.Linhas(TTipoBanda::btDetalhe)); });
  struct TRestaurar {
    const TGanchoPreview& g;
    ~TRestaurar() { DefinirGanchoPreview(g); }
  } restaurar{anterior};

  TrptTributacaoPisCofins pis(App());
  pis.cbMovimentacao->setCurrentIndex(pis.cbMovimentacao->findText(QStringLiteral("[E] Entrada")));
  pis.dtpInicio->setDate(QDate(inicio.year(), inicio.month(), 1));
  pis.dtpFim->setDate(QDate(fim.year(), fim.month(), fim.daysInMonth()));
  for (const char* codigo : {"[50]", "[70]"}) {
    pis.cbCST->setCurrentIndex(pis.cbCST->findText(QString::fromLatin1(codigo), Qt::MatchStartsWith));
    pis.BtnPrint->click();
  }
  ASSERT_EQ(impressos.size(), 2u) << Textos();
  EXPECT_EQ(impressos[0], std::vector<QStringList>({{"1 - PARAFUSO", "73181500", "4,000", "40,00"}}));
  EXPECT_EQ(impressos[1], std::vector<QStringList>({{"2 - OLEO MOTOR", "27101932", "2,000", "10,00"}}));

  TrptTotalPorCST cst(App());
  cst.dtpInicio->setDate(pis.dtpInicio->date());
  cst.dtpFim->setDate(pis.dtpFim->date());
  cst.BtnPrint->click();
  ASSERT_EQ(impressos.size(), 3u) << Textos();
  // 000: the exit's screw (30,00 + 2,00 freight + 0,50 insurance + 0,90
  // other costs) and the returned screws (40,00); 010: the oil with its
  // freight; 060: the returned oil, under its entry code.
  EXPECT_EQ(impressos[2],
            std::vector<QStringList>(
                {{"CST", "000", "Tributada integralmente", "Valor", "73,40"},
                 {"CST", "010", QString::fromUtf8("Tributada e com cobrança do ICMS por substituição tributária"),
                  "Valor", "21,00"},
                 {"CST", "060", QString::fromUtf8("ICMS cobrado anteriormente por substituição tributária"), "Valor",
                  "10,00"}}));
}

}  // namespace roteiromovimentacao

namespace roteiromovimentacao {

// A cancel clicked on the list whose answer was lost, the query after it
// unanswered too: the month's EFD still has the note issued (COD_SIT 00),
// nothing claims it cancelled; the program started again and the cancel
// clicked with another reason is settled by the authority's situation, no
// second cancel sent, and the EFD then has it cancelled (COD_SIT 02), with
// the reason that was sent.
TEST_F(RoteiroMovimentacaoNFe, ACancelWhoseAnswerWasLostIsInTheBooksAsTheAuthorityHoldsIt) {
  QDateTime agora(QDate(2026, 12, 1), QTime(10, 0, 0));
  TfmdMovimentacaoNFe::Relogio() = [&agora] { return agora; };
  TlstMovimentacaoNFe::Relogio() = [&agora] { return agora; };
  relogioDaNota = [&agora] { return agora; };
  struct Volta {
    TEmpresa empresa = Empresa;
    ~Volta() {
      TfmdMovimentacaoNFe::Relogio() = nullptr;
      TlstMovimentacaoNFe::Relogio() = nullptr;
      TlstMovimentacaoNFe::ExecutarModal() = [](QDialog& d) { return d.exec(); };
      Empresa = empresa;
    }
  } volta;
  TfmdMovimentacaoNFe* fmd = NovaSaida();
  ASSERT_TRUE(fmd);
  NovaLinha(fmd, 1, "2", "[5102]");
  fmd->BtnOkClick(fmd->BtnOk);
  Processar();
  ASSERT_FALSE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe")) << Textos();
  const QString id = Valor("SELECT MAX(idMovimentacao) FROM movimentacao");
  ASSERT_FALSE(Autorizar(id, 42).isEmpty());

  // From here the authority keeps its books: it holds the note.
  emissornfeteste::LivroSefaz livro;
  {
    QString xMotivo;
    bool perdida = false;
    TEmissorNFe& e = autoridade->Emissor(App(), uEmissorNFe::toNFe);
    livro.Postar(chave, TEnviosNFe::Digest(e.GetVOZaNFe().NotasFiscais()[0].XMLOriginal()), xMotivo, perdida);
  }
  autoridade->Servidor.SetHandler([&livro](const testsupport::TlsRequest& r) { return livro.Atender(r); });
  const auto semGancho = qScopeGuard([this] { autoridade->Servidor.SetHandler(nullptr); });
  const QString motivo = QStringLiteral("Venda cancelada pelo cliente no balcao");
  // "Cancelar" on the exit list, the reason typed and every question answered yes.
  const auto cancelar = [&](const QString& texto) {
    ModoMovimentacao = QStringLiteral("S");
    auto* l = Abrir<TlstMovimentacaoNFe>("TlstMovimentacaoNFe");
    ASSERT_TRUE(l);
    l->ZQMestre->Refresh();
    ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), id.toLongLong()));
    TlstMovimentacaoNFe::ExecutarModal() = [texto](QDialog& d) {
      if (auto* f = dynamic_cast<TfrmCancelaNFe*>(&d)) {
        f->edtMotivo->setText(texto);
        f->btnGerar->click();
      }
      return d.result();
    };
    hook->clear();
    for (int i = 0; i < 3; ++i) hook->Answer(IDYES);
    l->BitBtn2->click();
    Processar();
  };
  efdteste::PerfilEContador(Empresa);
  Empresa.Email = QStringLiteral("loja@exemplo.com.br");
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  using arquivosdomesteste::Conta;
  const auto c100 = [this](const char* codSit) {
    return QStringLiteral("^\\|C100\\|1\\|0\\|[^|]*\\|55\\|%1\\|1\\|42\\|%2\\|").arg(QLatin1String(codSit), chave);
  };

  // The same morning, within the cancel's time.
  agora = QDateTime(QDate(2026, 12, 1), QTime(11, 0, 0));
  livro.PerderEventos(1);
  livro.SemSituacao(1);
  cancelar(motivo);
  EXPECT_NE(Textos().find("continua pendente"), std::string::npos) << Textos();
  EXPECT_EQ(QStringLiteral("E"), Valor("SELECT stMov FROM movimentacao WHERE idMovimentacao = " + id));
  {
    const arquivosdomesteste::TArquivosDoMes dezembro = arquivosdomesteste::Arquivos(App(), QDate(2026, 12, 1), pasta.path());
    ASSERT_EQ(dezembro.erros, QString());
    EXPECT_EQ(Conta(dezembro.efd, c100("00")), 1) << dezembro.efd.join('\n').toStdString();
    EXPECT_EQ(Conta(dezembro.efd, c100("02")), 0);
  }

  // Started again (the station's settings point at the authority again);
  // the clerk types another reason.
  TEmissorNFe::DeleteInstance();
  autoridade->Emissor(App(), uEmissorNFe::toNFe);
  const int pedidos = livro.PedidosDeEvento();
  cancelar(QStringLiteral("Outro motivo digitado depois da falha"));
  EXPECT_EQ(pedidos, livro.PedidosDeEvento());
  ASSERT_EQ(1u, livro.Eventos().size());
  EXPECT_EQ(QStringLiteral("C|") + motivo,
            Valor("SELECT CONCAT(stMov, '|', motivoCancelamento) FROM movimentacao WHERE idMovimentacao = " + id))
      << Textos();
  const arquivosdomesteste::TArquivosDoMes dezembro = arquivosdomesteste::Arquivos(App(), QDate(2026, 12, 1), pasta.path());
  ASSERT_EQ(dezembro.erros, QString());
  EXPECT_EQ(Conta(dezembro.efd, c100("02")), 1) << dezembro.efd.join('\n').toStdString();
  EXPECT_EQ(Conta(dezembro.efd, c100("00")), 0);
}

}  // namespace roteiromovimentacao
