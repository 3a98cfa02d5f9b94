// The movement list as the program registers it, on the program's schema,
// with the tax authority on loopback: "Gerar NFe" from the stored movement
// to the authorised document, the refusals before anything is written, the
// numbering of two stations, the list's kinds and row operations, and the
// cancellation, correction-letter and voiding forms.

#include "documents/forms/UlstMovimentacaoNFe.h"
#include "documents/forms/UfrmEventosNFe.h"
#include "documents/forms/UfrmEntradaManual.h"
#include "documents/forms/UfrmNfvc.h"
#include "documents/forms/UlstAIDF.h"
#include "documents/forms/UrptRomaneio.h"
#include "documents/forms/uFrmNotaRetorno.h"
#include "documents/forms/TelasDocumentosTeste.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/ULivrosEscritos.h"
#include "documents/EmissorArquivoTeste.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/forms/UStatusEmissorNFe.h"
#include "shell/forms/ufrmStatus.h"
#include "documents/uBloAidfs.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "documents/uEmissorVOZaNFe.h"
#include "schema/UBackupRestore.h"
#include "shell/UModuloDados.h"
#include "shell/forms/UlstAuxiliar.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"
#include "dfe/nfe/VOZaNFeDANFeRLRetrato.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/Xmllint.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>


namespace {

using emissornfeteste::Autoridade;
using formsteste::Processar;
using testsupport::TlsAnswer;

const QDateTime kAgoraLista(QDate(2026, 3, 10), QTime(10, 0, 0));

TlsAnswer RetornoInutilizacao(int cStat, const QString& xMotivo) {
  return TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb>"
                     "<verAplic>PR-v4_3_0</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>41</cUF><ano>26</ano>"
                     "<CNPJ>%3</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
                     "<dhRecbto>2026-03-10T10:00:00-03:00</dhRecbto><nProt>141260000000123</nProt></infInut></retInutNFe>")
          .arg(cStat)
          .arg(xMotivo, testsupport::TestPki::Instancia().CNPJ)));
}

class ListaMovimentacao : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"itens", "notas_referenciadas", "movimentacao", "aidfs", "nat_op", "contas", "produtos"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA', 'S'), (2, 'COMPRA', 'E')");
    Sql("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal, ultimoNumero) VALUES "
        "(1, 'NFE', '1', 'NFE', 1, 999999, 41), (2, 'NFCE', '1', 'NFCE', 1, 999999, 0)");
    Sql("INSERT INTO produtos (idProduto, nome, un, ncm, codBarras, valCompra, pAgregacao, pImpVenda, pCusto, pLucro, "
        "pComissao, pImpCompra) VALUES (1, 'PRODUTO TESTE', 'UN', '22030000', '7891000315507', 1, 0, 0, 0, 10, 0, 0)");
    Sql("DELETE FROM configuracoes WHERE grupo IN ('lstMovimentacao', 'InfoGeral')");
  }
  void SetUp() override {
    TelasDocumentos::SetUp();
    if (HasFatalFailure()) return;
    autoridade.Preparar(connection());
    Empresa.CRT = 3;
    ModoMovimentacao = QStringLiteral("S");
    TlstMovimentacaoNFe::ExecutarModal() = [this](QDialog& d) { return modal ? modal(d) : int(QDialog::Rejected); };
  }
  void TearDown() override {
    TlstMovimentacaoNFe::Relogio() = nullptr;
    IdCaixaAtual = 0;
    IdOperadorLogado.clear();
    TlstMovimentacaoNFe::ExecutarModal() = [](QDialog& d) { return d.exec(); };
    TelasDocumentos::TearDown();
    ModoMovimentacao.clear();
  }

  // An own exit NF-e being assembled to a consumer of the company's city,
  // dated a minute before the list's clock (that day), with one line of
  // 1 x 10.00; `ajustes` then changes its columns.  Committed.
  std::int64_t Mov(const QString& ajustes = {}) {
    QSqlQuery chave(App());
    EXPECT_TRUE(chave.exec(QStringLiteral("SELECT getId('movimentacao')")) && chave.next());
    const std::int64_t id = chave.value(0).toLongLong();
    // A minute ago, but today (the list shows today's): in the first minute
    // of a day, its midnight.
    const QDateTime relogio = TlstMovimentacaoNFe::Agora();
    const QDateTime agora = std::max(relogio.addSecs(-60), QDateTime(relogio.date(), QTime(0, 0)));
    Sql(QStringLiteral(
            "INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, hrMovimentacao, tpEmissao, "
            "dtEmissao, hrEmissao, numNF, cpfCnpj, rgIe, nomePessoa, codcidade, codPais, uf, cidade, bairro, logradouro, "
            "numero, cep, idNatOp, idAidf, especie, serie, modFrete, finNFe, docProprio, totalBruto, totalLiquido) VALUES "
            "(%1, 'M', 'NFe', 'S', '%2', '%3', '1', '%2', '%3', 0, '529.982.247-25', '', 'CLIENTE TESTE', '4106902', "
            "'1058', 'PR', 'CURITIBA', 'CENTRO', 'RUA A', '10', '80020-310', 1, 1, 'NFE', '1', 9, 1, 'S', 10, 10)")
            .arg(id)
            .arg(agora.date().toString(Qt::ISODate), agora.time().toString(QStringLiteral("hh:mm:ss"))));
    Sql(QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, tipo, idProduto, qtde, "
                       "valUn, subTotal, codCfop, orig, cstICMS, cstIPI, cstPIS, cstCOFINS, cancelado) VALUES (getId('itens'), "
                       "%1, 1, 1, 'P', 1, 1, 10, 10, '5102', 0, '000', '-1', '01', '01', 'N')")
            .arg(id));
    if (!ajustes.isEmpty())
      Sql(QStringLiteral("UPDATE movimentacao SET %1 WHERE idMovimentacao = %2").arg(ajustes).arg(id));
    Sql("COMMIT");
    return id;
  }
  QString Coluna(std::int64_t id, const char* colunas) {
    return Valor(QStringLiteral("SELECT %1 FROM movimentacao WHERE idMovimentacao = %2")
                     .arg(QString::fromLatin1(colunas))
                     .arg(id));
  }
  QString UltimoNumero(int idAidf = 1) {
    return Valor(QStringLiteral("SELECT ultimoNumero FROM aidfs WHERE idAidf = %1").arg(idAidf));
  }

  // The list of the direction, on the movement of that id.
  TlstMovimentacaoNFe* Lista(std::int64_t id = 0, const char* modo = "S") {
    if (auto* aberta = Aberto<TlstMovimentacaoNFe>("TlstMovimentacaoNFe");
        aberta && aberta->property("ModoMov").toString() != QLatin1String(modo)) {
      aberta->close();
      Processar();
    }
    ModoMovimentacao = QString::fromLatin1(modo);
    TlstMovimentacaoNFe* l = Abrir<TlstMovimentacaoNFe>("TlstMovimentacaoNFe");
    if (!l) return nullptr;
    l->ZQMestre->Refresh();
    if (id > 0) EXPECT_TRUE(l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(id)));
    return l;
  }
  // "Gerar NFe" clicked on the movement, what was said before cleared: the
  // key the movement got.
  QString GerarNFe(std::int64_t id) {
    TlstMovimentacaoNFe* l = Lista(id);
    EXPECT_TRUE(l);
    if (!l) return QString();
    hook->clear();
    l->btnNFe->click();
    return Coluna(id, "chaveNFe");
  }
  QString UltimaMensagem() const { return hook->texts().isEmpty() ? QString() : hook->texts().last(); }

  // The stored documents of the key below the emitter's folder.
  QStringList Guardados(const QString& chave) const {
    QStringList r;
    QDirIterator it(autoridade.Enviadas(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (QFileInfo(f).fileName().startsWith(chave)) r << f;
    }
    return r;
  }
  static QString Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  TEmissorNFe& Emissor() { return autoridade.Emissor(App(), uEmissorNFe::toNFe); }
  // The company's exchange folders in the folder given, and the emitter of
  // the setting ("1" UniNFe, "2" the monitor) made anew.
  void PastasDaTroca(const QTemporaryDir& troca, const char* emissor) {
    for (auto [pasta, nome] : {std::pair{&Empresa.Enviar, "Enviar"}, std::pair{&Empresa.Enviadas, "Enviadas"},
                               std::pair{&Empresa.Recusadas, "Recusadas"}, std::pair{&Empresa.Retorno, "Retorno"},
                               std::pair{&Empresa.Aguardando, "Aguardando"}}) {
      *pasta = troca.filePath(QString::fromLatin1(nome)) + QLatin1Char('/');
      QDir().mkpath(*pasta);
    }
    Autoridade::Config(connection(), "NFe", "EmissorNFe", QString::fromLatin1(emissor));
    Sql("COMMIT");
    TEmissorNFe::DeleteInstance();
  }

  Autoridade autoridade;
  std::function<int(QDialog&)> modal;
  // "Cancelar" on the list for movement id, the first question answered
  // `resposta`: whether the cancellation form opened (it is closed unused).
  bool Cancelar(std::int64_t id, int resposta) {
    TlstMovimentacaoNFe* l = Lista(id);
    if (!l) {
      ADD_FAILURE() << "the list did not open";
      return false;
    }
    bool aberto = false;
    modal = [&aberto](QDialog& d) {
      aberto = dynamic_cast<TfrmCancelaNFe*>(&d) != nullptr;
      return int(QDialog::Rejected);
    };
    hook->clear();
    hook->Answer(resposta);
    l->BitBtn2->click();
    modal = nullptr;
    return aberto;
  }
};

// ---- Gerar NFe ----

// The road: the number from the series, the document built, validated,
// signed and sent, the authorised XML stored as nfeProc, the movement
// emitted; then a send the authority answers as a duplicate, and a lost
// answer sent again, each ending emitted with its number and key.
TEST_F(ListaMovimentacao, GerarNFeNumbersSendsStoresAndEmits) {
  testsupport::SmtpServer smtp;
  for (const auto& [chave, valor] : {std::pair{"ServidorSMTP", QStringLiteral("127.0.0.1")},
                                     std::pair{"PortaEmail", QString::number(smtp.Port())},
                                     std::pair{"UsuarioEmail", QStringLiteral("loja")},
                                     std::pair{"SenhaEmail", QStringLiteral("segredo-smtp")},
                                     std::pair{"EmailRemetente", QStringLiteral("loja@exemplo.com.br")},
                                     std::pair{"NomeRemetente", QStringLiteral("LOJA")},
                                     std::pair{"SMTPSemTLS", QStringLiteral("S")}})
    Autoridade::Config(connection(), "Email", chave, valor);
  TVOZaNFeDANFeRL::RegistrarLayout(tiRetrato, &TfrlDANFeRLRetrato::Criar);
  Sql("DELETE FROM produtos_estoque");
  Sql("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1, 10)");
  Sql("UPDATE produtos SET tpManufatura = 'T' WHERE idProduto = 1");
  Sql("REPLACE INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('5102', 1, 'VENDA', 0)");
  Sql("COMMIT");
  Emissor();
  const std::int64_t id = Mov("emial = 'cliente@exemplo.com.br'");
  TlstMovimentacaoNFe* l = Lista(id);
  ASSERT_TRUE(l);
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao(100));
  l->btnNFe->click();
  EXPECT_EQ(QStringList(), hook->texts());
  EXPECT_EQ(QStringLiteral("E|42"), Coluna(id, "CONCAT(stMov, '|', numNF)"));
  EXPECT_EQ(QStringLiteral("42"), UltimoNumero());
  const QString chave = Coluna(id, "chaveNFe");
  ASSERT_EQ(44, chave.size());
  EXPECT_EQ(QStringList{chave}, autoridade.Chaves());
  EXPECT_EQ(QStringLiteral("000000042"), chave.mid(25, 9));
  const QStringList guardados = Guardados(chave);
  ASSERT_EQ(1, guardados.size());
  EXPECT_TRUE(guardados.first().endsWith(chave + QStringLiteral("-nfe.xml")));
  const QString xml = Ler(guardados.first());
  EXPECT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << xml.left(200).toStdString();
  EXPECT_EQ(QString(), testsupport::ErrosXmllint(xml, QStringLiteral("procNFe_v4.00.xsd"),
                                                  QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/")));
  // The stock moved; the counterpart got the XML and the DANFE.
  EXPECT_EQ(QStringLiteral("9.000"), Valor("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"));
  const std::vector<testsupport::SmtpMensagem> mails = smtp.Mensagens();
  ASSERT_EQ(1u, mails.size());
  EXPECT_EQ(QList<QByteArray>{"cliente@exemplo.com.br"}, mails[0].rcptTo);
  const testsupport::MimeParte mensagem = mails[0].Mime();
  QStringList anexos;
  for (const auto& parte : mensagem.partes)
    if (const QByteArray nome = parte.Parametro("Content-Disposition", "filename"); !nome.isEmpty())
      anexos << QString::fromUtf8(nome).section(QLatin1Char('.'), -1);
  anexos.sort();
  EXPECT_EQ((QStringList{QStringLiteral("pdf"), QStringLiteral("xml")}), anexos);
  // Emitted: nothing more to do.
  l->btnNFe->click();
  EXPECT_EQ(QStringLiteral("A NFe/NFCe já foi emitida."), UltimaMensagem());

  // The authority already holds the key: the situation query takes it over.
  const std::int64_t duplicada = Mov();
  l = Lista(duplicada);
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao(204, QStringLiteral("Rejeição: Duplicidade de NF-e")));
  autoridade.Servidor.AddAnswer(autoridade.Situacao(100, QStringLiteral("Autorizado o uso da NF-e")));
  hook->clear();
  l->btnNFe->click();
  EXPECT_EQ(QStringList(), hook->texts());
  EXPECT_EQ(QStringLiteral("E|43"), Coluna(duplicada, "CONCAT(stMov, '|', numNF)"));

  // The authority holds the number under another key (539): its reason is
  // shown, the draft gives the number up, and the next attempt takes the
  // next number of the series and a key of its own.
  const std::int64_t rejeitada = Mov();
  l = Lista(rejeitada);
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao(539, QStringLiteral("Rejeição: Duplicidade de NF-e com diferença")));
  hook->clear();
  l->btnNFe->click();
  ASSERT_EQ(1, hook->texts().size());
  EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("Duplicidade de NF-e com diferença")))
      << hook->texts().first().toStdString();
  EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("a próxima nota usa o número seguinte")))
      << hook->texts().first().toStdString();
  EXPECT_EQ(QStringLiteral("M|0|"), Coluna(rejeitada, "CONCAT(stMov, '|', IFNULL(numNF, 0), '|', IFNULL(chaveNFe, ''))"));
  const QString chaveRecusada = autoridade.Chaves().last();
  EXPECT_EQ(QStringLiteral("000000044"), chaveRecusada.mid(25, 9));
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao(100));
  l->btnNFe->click();
  EXPECT_EQ(QStringLiteral("E|45"), Coluna(rejeitada, "CONCAT(stMov, '|', numNF)"));
  const QString chaveNova = Coluna(rejeitada, "chaveNFe");
  EXPECT_EQ(QStringLiteral("000000045"), chaveNova.mid(25, 9));
  EXPECT_EQ(chaveNova, autoridade.Chaves().last());
  EXPECT_EQ(QStringLiteral("45"), UltimoNumero());

  // The answer is lost: the error is shown, and the next attempt asks for
  // the key first: the authority holds it, and nothing is posted again.
  const std::int64_t perdida = Mov();
  l = Lista(perdida);
  autoridade.Servidor.AddAnswer(autoridade.Perdida());
  hook->clear();
  l->btnNFe->click();
  EXPECT_EQ(1, hook->texts().size());
  EXPECT_EQ(QStringLiteral("M|46"), Coluna(perdida, "CONCAT(stMov, '|', numNF)"));
  const QString chavePerdida = Coluna(perdida, "chaveNFe");
  EXPECT_EQ(44, chavePerdida.size());
  EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("serão consultadas pela chave antes de um novo envio")))
      << hook->texts().first().toStdString();
  auto postagens = [&] {
    int n = 0;
    for (const auto& r : autoridade.Servidor.Requests()) n += r.target.contains("NfeAutorizacao");
    return n;
  };
  const int postadas = postagens();
  autoridade.Servidor.AddAnswer(autoridade.Situacao(100, QStringLiteral("Autorizado o uso da NF-e")));
  l->btnNFe->click();
  EXPECT_EQ(postadas, postagens());
  EXPECT_EQ(QStringLiteral("E|46"), Coluna(perdida, "CONCAT(stMov, '|', numNF)"));
  EXPECT_EQ(chavePerdida, Coluna(perdida, "chaveNFe"));
  EXPECT_EQ(QStringLiteral("46"), UltimoNumero());
}

// The folder exchange a new shop has (UniNFe), its folders set, the service
// taking the request and never answering.  The whole wait shows the status
// window with what it waits for and the seconds gone; "Sair" and a second
// "Gerar NFe" clicked meanwhile do nothing (the list stays, one request is
// written, the draft keeps its number and key).  The service answers late:
// the next "Gerar NFe" takes that answer without writing a new request.
// A note the authority's schema refuses (a negative total, a line whose
// discount passes its subtotal) is refused before it takes a number: the
// series keeps its number and nothing is posted.
TEST_F(ListaMovimentacao, ANoteWithANegativeTotalOrLineIsRefusedBeforeItIsNumbered) {
  Emissor();
  struct Caso {
    const char* nome;
    const char* movimento;  // the movement's columns
    const char* item;       // the line's
    const char* mensagem;
  };
  const Caso casos[] = {
      {"a negative total", "valDesconto = 103.5, totalLiquido = -93.5", "",
       "O total da nota não pode ser negativo: confira os descontos antes de gerar a NFe."},
      {"a discount above the line's subtotal", "", "valDesconto = 100, subTotal = 6.5",
       "O desconto do item 1 é maior que o seu subtotal: corrija o item antes de gerar a NFe."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::int64_t id = Mov(QString::fromLatin1(c.movimento));
    if (*c.item) {
      Sql(QStringLiteral("UPDATE itens SET %1 WHERE idMovimentacao = %2").arg(QLatin1String(c.item)).arg(id));
      Sql("COMMIT");
    }
    EXPECT_EQ(QString::fromUtf8(c.mensagem), TlstMovimentacaoNFe::RecusaDosValores(App(), id));
    TlstMovimentacaoNFe* l = Lista(id);
    ASSERT_TRUE(l);
    hook->clear();
    l->btnNFe->click();
    EXPECT_EQ(QStringList{QString::fromUtf8(c.mensagem)}, hook->texts());
    EXPECT_EQ(QStringLiteral("M|0"), Coluna(id, "CONCAT(stMov, '|', IFNULL(numNF, 0))"));
    EXPECT_EQ(QStringLiteral("41"), UltimoNumero());
    EXPECT_TRUE(autoridade.Chaves().isEmpty());
    Sql(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao = %1").arg(id));
    Sql("COMMIT");
  }
  // A sound note passes the check.
  EXPECT_EQ(QString(), TlstMovimentacaoNFe::RecusaDosValores(App(), Mov()));
}

TEST_F(ListaMovimentacao, GerarNFeOverTheFileExchangeIgnoresClicksDuringTheWaitAndTakesTheLateAnswer) {
  QTemporaryDir troca;
  PastasDaTroca(troca, "1");
  const TEmissorNFe::TStatusJanela janelaAntes = TEmissorNFe::DefinirJanelaStatus(nullptr);
  InstalarStatusEmissorNFe();
  testsupport::TProgramaEmissor uni(Empresa.Enviar);
  uni.Cena(QStringLiteral("-nfe.xml"), 1000, {});  // taken, never answered
  const std::function<void(int)> pausa = uni.Espera();
  TlstMovimentacaoNFe* l = nullptr;
  int pausas = 0;
  QStringList status;
  const EmissorArquivo::TEspera esperaAntes = EmissorArquivo::TrocarEspera([&](int ms) {
    ++pausas;
    if (pausas == 1 || pausas == 9 || pausas == 149) {
      TfrmStatus* j = JanelaStatusEmissorNFe();
      status << (j && j->isVisible() ? j->lbl1->text() + QStringLiteral(" | ") + j->lblStatus->text() : QString());
    }
    if (pausas == 9) {
      formsteste::Clique(l->BtnOk);  // "Sair"
      formsteste::Clique(l->btnNFe);
      formsteste::Tecla(l->cxGrid1DBTableView1, Qt::Key_Escape);
    }
    pausa(ms);
  });

  const std::int64_t id = Mov();
  l = Lista(id);
  ASSERT_TRUE(l);
  hook->clear();
  formsteste::Clique(l->btnNFe);
  Processar();
  EXPECT_EQ(QStringList{QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido.")}, hook->texts());
  EXPECT_EQ(149, pausas);
  EXPECT_EQ((QStringList{QStringLiteral("Status do componente NF-e | Enviando dados da NFe...\nAguardando o UniNFe: 0 s"),
                         QStringLiteral("Status do componente NF-e | Enviando dados da NFe...\nAguardando o UniNFe: 8 s"),
                         QStringLiteral("Status do componente NF-e | Enviando dados da NFe...\nAguardando o UniNFe: 148 s")}),
            status);
  EXPECT_FALSE(JanelaStatusEmissorNFe()->isVisible());
  // The list is there, the draft as the service received it: numbered, its
  // key written, not emitted; one request taken.
  ASSERT_EQ(l, Aberto<TlstMovimentacaoNFe>("TlstMovimentacaoNFe"));
  EXPECT_EQ(QStringLiteral("M|42"), Coluna(id, "CONCAT(stMov, '|', numNF)"));
  const QString chave = Coluna(id, "chaveNFe");
  ASSERT_EQ(44, chave.size());
  ASSERT_EQ(1u, uni.Pedidos().size());
  EXPECT_EQ(chave + QStringLiteral("-nfe.xml"), uni.Pedidos()[0].nome);
  EXPECT_EQ(QStringLiteral("42"), UltimoNumero());
  const QString registro = QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave);
  EXPECT_EQ(QStringLiteral("P"), Valor(registro));  // posted, its fate unknown

  // The late answer, then "Gerar NFe" again: taken, nothing written again.
  const QString sub = Empresa.Enviadas + Coluna(id, "DATE_FORMAT(dtEmissao, '%Y%m')") + QLatin1Char('/');
  QDir().mkpath(sub);
  {
    QFile f(sub + chave + QStringLiteral("-procNFe.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(emissorarquivoteste::ProcessadaPeloPrograma(uni.Pedidos()[0].bytes));
  }
  hook->clear();
  pausas = 0;
  formsteste::Clique(l->btnNFe);
  Processar();
  EXPECT_EQ(QStringList(), hook->texts());
  EXPECT_EQ(0, pausas);
  EXPECT_EQ(1u, uni.Pedidos().size());
  EXPECT_TRUE(QDir(Empresa.Enviar).isEmpty());
  EXPECT_EQ(QStringLiteral("E|42|") + chave, Coluna(id, "CONCAT_WS('|', stMov, numNF, chaveNFe)"));
  EXPECT_EQ(QStringLiteral("42"), UltimoNumero());
  EXPECT_EQ(QStringLiteral("A"), Valor(registro));

  EmissorArquivo::TrocarEspera(esperaAntes);
  TEmissorNFe::DefinirJanelaStatus(janelaAntes);
  TEmissorNFe::DeleteInstance();
}

// Retries after a lost answer, as a clerk makes them: the post carried out
// and its answer lost, the document changed or not, "Gerar NFe" again while
// the authority has not caught up with the first post (its first query
// answers 217).  Whatever changed, the number ends under the one key the
// authority holds, the text stored is the one it authorised (the digest of
// its signature is the authority's), a changed document is refused with a
// message, and no key goes twice without a query between the posts.
TEST_F(ListaMovimentacao, ARetryAfterALostAnswerStoresTheDocumentTheAuthorityHolds) {
  QDateTime agora = kAgoraLista;
  TlstMovimentacaoNFe::Relogio() = [&agora] { return agora; };
  const TEmpresa empresaAntes = Empresa;
  emissornfeteste::LivroSefaz livro;
  autoridade.Servidor.SetHandler([&livro](const testsupport::TlsRequest& r) { return livro.Atender(r); });
  struct Caso {
    const char* nome;
    QDate dia;  // of the first attempt (the list's and the component's clock, 10:00)
    std::function<void(std::int64_t)> mudar;
    bool outraChave;         // the retry's document has another key
    const char* ausente;     // a text of the change, never in what is stored
    const char* campo = nullptr;  // a field the warning names
    bool direta = false;     // the first query answers at once (no lag)
    bool semAviso = false;   // a change that is no field of the note: nothing said
  };
  const auto sql = [this](const QString& s) { Sql(s); };
  const Caso casos[] = {
      {"the same document", kAgoraLista.date(), [](std::int64_t) {}, false, nullptr},
      {"the same document, asked at once", kAgoraLista.date(), [](std::int64_t) {}, false, nullptr, nullptr, true},
      {"the address corrected", kAgoraLista.date(),
       [](std::int64_t) { Empresa.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO CORRIGIDA"); }, false, "CORRIGIDA",
       "Emitente/xLgr"},
      {"the address corrected, asked at once", kAgoraLista.date(),
       [](std::int64_t) { Empresa.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO CORRIGIDA"); }, false, "CORRIGIDA",
       "Emitente/xLgr", true},
      {"a line edited", kAgoraLista.date(),
       [sql](std::int64_t id) {
         sql(QStringLiteral("UPDATE itens SET qtde = 2, subTotal = 20 WHERE idMovimentacao = %1").arg(id));
         sql(QStringLiteral("UPDATE movimentacao SET totalBruto = 20, totalLiquido = 20 WHERE idMovimentacao = %1").arg(id));
       },
       false, "<qCom>2.0000</qCom>"},
      {"the emission date moved", kAgoraLista.date(),
       [sql](std::int64_t id) {
         sql(QStringLiteral("UPDATE movimentacao SET dtEmissao = '2026-03-09' WHERE idMovimentacao = %1").arg(id));
       },
       false, "<dhEmi>2026-03-09"},
      {"contingency switched on", kAgoraLista.date(),
       [this](std::int64_t) {
         Autoridade::Config(connection(), "InfoGeral", "tpEmissao", QStringLiteral("7"));
         Autoridade::Config(connection(), "InfoGeral", "dhEntradaContingencia", QStringLiteral("10/03/2026 09:00:00"));
       },
       true, "<tpEmis>7</tpEmis>", nullptr, false, true},
      // Sent on the last day of February, sent again on the first of March
      // with the dates of that day.
      {"the month changed", QDate(2026, 2, 28),
       [sql, &agora](std::int64_t id) {
         agora = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
         sql(QStringLiteral("UPDATE movimentacao SET dtEmissao = '2026-03-01', dtMovimentacao = '2026-03-01' WHERE "
                            "idMovimentacao = %1")
                 .arg(id));
       },
       true, "<dhEmi>2026-03-01"},
  };
  const QString aviso = QStringLiteral("A SEFAZ autorizou esta nota com o documento enviado antes sem resposta");
  // The list opened afresh shows the movements of its clock's day.
  const auto abrir = [this](std::int64_t id) {
    if (auto* aberta = Aberto<TlstMovimentacaoNFe>("TlstMovimentacaoNFe")) {
      aberta->close();
      Processar();
    }
    return Lista(id);
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Empresa = empresaAntes;
    Sql("DELETE FROM configuracoes WHERE grupo = 'InfoGeral'");
    Sql("COMMIT");
    // The component judges the document's dates by the same clock.
    agora = QDateTime(k.dia, QTime(10, 0, 0));
    Emissor().GetVOZaNFe().NotasFiscais().Relogio = [&agora] { return agora; };
    const std::int64_t id = Mov();
    TlstMovimentacaoNFe* l = abrir(id);
    ASSERT_TRUE(l);
    livro.Perder(1);
    hook->clear();
    l->btnNFe->click();
    ASSERT_EQ(1, hook->texts().size());
    const QString primeira = Coluna(id, "chaveNFe");
    ASSERT_EQ(44, primeira.size());
    const auto [tida, digestTido] = livro.DoNumero(primeira);
    ASSERT_EQ(primeira, tida) << hook->texts().join(QLatin1Char('|')).toStdString();  // carried out, its answer lost

    k.mudar(id);
    Sql("COMMIT");
    if (!k.direta) livro.Atrasar(1);
    hook->clear();
    l = abrir(id);
    ASSERT_TRUE(l);
    l->btnNFe->click();
    // Emitted under the key the authority holds, with the text it holds.
    EXPECT_EQ(QStringLiteral("E|") + primeira, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
    const std::vector<emissornfeteste::LivroSefaz::TPostagem> postagens = livro.Postagens();
    if (k.outraChave) {
      EXPECT_NE(primeira, postagens.back().chave) << "the changed document goes under its own key";
    }
    const QStringList guardados = Guardados(primeira);
    ASSERT_EQ(1, guardados.size());
    const QString xml = Ler(guardados.first());
    EXPECT_TRUE(xml.contains(QStringLiteral("<nfeProc")));
    EXPECT_EQ(digestTido, xml.section(QStringLiteral("<DigestValue>"), 1).section(QLatin1Char('<'), 0, 0));
    EXPECT_TRUE(xml.contains(QStringLiteral("<digVal>") + digestTido + QStringLiteral("</digVal>")));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml));
    if (k.ausente) {
      EXPECT_FALSE(xml.contains(QString::fromLatin1(k.ausente))) << xml.toStdString();
    }
    // The change is refused in words; the same document passes silently.
    if (k.ausente && !k.semAviso) {
      ASSERT_EQ(1, hook->texts().size()) << hook->texts().join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(hook->texts().first().startsWith(aviso)) << hook->texts().first().toStdString();
      if (k.campo) {
        EXPECT_TRUE(hook->texts().first().contains(QString::fromLatin1(k.campo))) << hook->texts().first().toStdString();
      }
    } else {
      EXPECT_EQ(QStringList(), hook->texts());
    }
    // The record holds the authorised text, and the number one authorised key.
    EXPECT_EQ(QStringLiteral("A"), Valor(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(primeira)));
    EXPECT_EQ(digestTido, TEnviosNFe::Digest(TEnviosNFe(App()).Texto(primeira)));
    EXPECT_EQ(QStringLiteral("1"), Valor(QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE nNF = %1 AND situacao = 'A'")
                                             .arg(primeira.mid(25, 9).toInt())));
  }

  // A query the authority answers 656 (consumo indevido) or 613 says
  // nothing of what it holds: the key stays pending, nothing is posted, the
  // clerk is told to wait the hour; so does the next start's settling,
  // which then stores the note the authority holds when it answers.
  for (const int cStat : {656, 613}) {
    SCOPED_TRACE(cStat);
    Empresa = empresaAntes;
    Sql("DELETE FROM configuracoes WHERE grupo = 'InfoGeral'");
    Sql("COMMIT");
    agora = kAgoraLista;
    const std::int64_t id = Mov();
    TlstMovimentacaoNFe* l = abrir(id);
    ASSERT_TRUE(l);
    livro.Perder(1);
    l->btnNFe->click();
    const QString chave = Coluna(id, "chaveNFe");
    ASSERT_EQ(chave, livro.DoNumero(chave).first);
    const size_t postagens = livro.Postagens().size();
    livro.SemSituacao(1, cStat);
    hook->clear();
    l = abrir(id);
    l->btnNFe->click();
    ASSERT_EQ(1, hook->texts().size());
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("espere uma hora"))) << hook->texts().first().toStdString();
    const QString registro = QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave);
    EXPECT_EQ(QStringLiteral("P"), Valor(registro));
    EXPECT_EQ(QStringLiteral("M"), Coluna(id, "stMov"));
    EXPECT_EQ(postagens, livro.Postagens().size());

    livro.SemSituacao(1, cStat);
    QStringList linhas = TEmissorVOZaNFe::ResolverEnviosSemResposta(App(), Empresa.CNPJ);
    EXPECT_TRUE(linhas.join(QLatin1Char('\n')).contains(QStringLiteral("espere uma hora"))) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QStringLiteral("P"), Valor(registro));
    linhas = TEmissorVOZaNFe::ResolverEnviosSemResposta(App(), Empresa.CNPJ);
    EXPECT_EQ(QStringLiteral("A"), Valor(registro)) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QStringLiteral("E"), Coluna(id, "stMov"));
    const QStringList guardados = Guardados(chave);
    ASSERT_EQ(1, guardados.size());
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(Ler(guardados.first())));
    EXPECT_EQ(postagens, livro.Postagens().size());
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
  }
  Empresa = empresaAntes;
  autoridade.Servidor.SetHandler(nullptr);
  Emissor().GetVOZaNFe().NotasFiscais().Relogio = nullptr;
}

// The same retries over the folder exchange, UniNFe played in front of the
// authority's books, signing what it sends: the earlier key asked for
// before a new one goes, and what is stored in UniNFe's store is the signed
// text the authority holds, schema-valid and verified by xmlsec1, whether
// it came by the send (UniNFe's processed file) or by the query (the
// program's processed file of UniNFe's signed copy).  An unchanged retry is
// silent whether the first query answers at once or lags; a changed one
// names what changed.
TEST_F(ListaMovimentacao, ARetryOverTheFileExchangeStoresTheDocumentTheAuthorityHolds) {
  QTemporaryDir troca;
  PastasDaTroca(troca, "1");
  const TEmpresa empresaAntes = Empresa;
  emissornfeteste::LivroSefaz livro;
  testsupport::TProgramaEmissor uni(Empresa.Enviar);
  emissorarquivoteste::TModoUni modo;
  emissorarquivoteste::UniNFeDoLivro(uni, livro, troca.filePath(QStringLiteral("perdidas")) + QLatin1Char('/'), &modo);
  const EmissorArquivo::TEspera esperaAntes = EmissorArquivo::TrocarEspera(uni.Espera());
  const auto registro = [this](const QString& chave) {
    return Valor(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave));
  };
  const auto processada = [](const QString& chave) {
    return Empresa.Enviadas + QStringLiteral("20") + chave.mid(2, 4) + QLatin1Char('/') + chave +
           QStringLiteral("-procNFe.xml");
  };

  // By the send: authorised at once, UniNFe's processed file kept.
  {
    livro.Limpar();
    const std::int64_t id = Mov();
    TlstMovimentacaoNFe* l = Lista(id);
    ASSERT_TRUE(l);
    hook->clear();
    l->btnNFe->click();
    EXPECT_EQ(QStringList(), hook->texts());
    const QString chave = Coluna(id, "chaveNFe");
    EXPECT_EQ(QStringLiteral("E|") + chave, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    const QString xml = Ler(processada(chave));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml));
    EXPECT_EQ(livro.DoNumero(chave).second, TEnviosNFe::Digest(xml));
  }

  struct Caso {
    const char* nome;
    std::function<void()> mudar;
    const char* ausente;  // a text of the change, never in what is stored
    const char* campo;    // the field the warning names
    bool atrasada;        // the authority has not caught up at the first query
  };
  const Caso casos[] = {
      {"the same document, asked at once", [] {}, nullptr, nullptr, false},
      {"the same document, a lagging query", [] {}, nullptr, nullptr, true},
      {"the address corrected, asked at once",
       [] { Empresa.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO CORRIGIDA"); }, "CORRIGIDA", "Emitente/xLgr", false},
      {"the address corrected, a lagging query",
       [] { Empresa.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO CORRIGIDA"); }, "CORRIGIDA", "Emitente/xLgr", true},
      {"contingency switched on",
       [this] {
         Autoridade::Config(connection(), "InfoGeral", "tpEmissao", QStringLiteral("7"));
         Autoridade::Config(connection(), "InfoGeral", "motivoContingencia",
                            QStringLiteral("SEFAZ INDISPONIVEL NO MOMENTO DO ENVIO"));
       },
       // How the note went is no field of the note: stored as the authority
       // holds it, and nothing to correct or cancel is said.
       "<tpEmis>7</tpEmis>", nullptr, true},
  };
  // A new movement of the shop's settings whose first "Gerar NFe" is
  // carried out by the authority and its answer lost: its id and key.
  const auto perdida = [&]() {
    Empresa.Logradouro = empresaAntes.Logradouro;
    Sql("DELETE FROM configuracoes WHERE grupo = 'InfoGeral'");
    Sql("COMMIT");
    livro.Limpar();
    const std::int64_t id = Mov();
    TlstMovimentacaoNFe* l = Lista(id);
    livro.Perder(1);
    hook->clear();
    if (l) l->btnNFe->click();
    EXPECT_EQ(QStringList{QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido.")}, hook->texts());
    return std::pair{id, Coluna(id, "chaveNFe")};
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const auto [id, primeira] = perdida();
    ASSERT_EQ(44, primeira.size());
    const auto [tida, digestTido] = livro.DoNumero(primeira);
    ASSERT_EQ(primeira, tida);
    TlstMovimentacaoNFe* l = nullptr;

    k.mudar();
    Sql("COMMIT");
    if (k.atrasada) livro.Atrasar(1);
    hook->clear();
    l = Lista(id);
    l->btnNFe->click();
    EXPECT_EQ(QStringLiteral("E|") + primeira, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
    const QString xml = Ler(processada(primeira));
    EXPECT_EQ(digestTido, TEnviosNFe::Digest(xml));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml));
    if (k.ausente) EXPECT_FALSE(xml.contains(QString::fromLatin1(k.ausente))) << xml.toStdString();
    if (k.campo) {
      ASSERT_EQ(1, hook->texts().size()) << hook->texts().join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("A SEFAZ autorizou esta nota com o documento enviado")))
          << hook->texts().first().toStdString();
      EXPECT_TRUE(hook->texts().first().contains(QString::fromLatin1(k.campo))) << hook->texts().first().toStdString();
    } else {
      EXPECT_EQ(QStringList(), hook->texts());
    }
    EXPECT_EQ(QStringLiteral("A"), registro(primeira));
    EXPECT_EQ(digestTido, TEnviosNFe::Digest(TEnviosNFe(App()).Texto(primeira)));
    EXPECT_TRUE(TEnviosNFe(App()).Texto(primeira).contains(QStringLiteral("<Signature")));
  }

  // UniNFe's signed copy gone: the authority holds the note, nothing is
  // stored, the key stays pending and the message names the file and the
  // folders; with the copy back, the next click stores it.  A query the
  // authority answers 656 leaves the key pending too, with the hour to wait.
  {
    const auto [id, chave] = perdida();
    ASSERT_EQ(44, chave.size());
    TlstMovimentacaoNFe* l = nullptr;
    const QString copia =
        Empresa.Enviadas + QStringLiteral("20") + chave.mid(2, 4) + QLatin1Char('/') + chave + QStringLiteral("-nfe.xml");
    const QString guardada = troca.filePath(QStringLiteral("copia.xml"));
    ASSERT_TRUE(QFile::rename(copia, guardada));

    livro.SemSituacao(1, 656);
    hook->clear();
    l = Lista(id);
    l->btnNFe->click();
    ASSERT_EQ(1, hook->texts().size());
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("espere uma hora"))) << hook->texts().first().toStdString();
    EXPECT_EQ(QStringLiteral("P"), registro(chave));
    EXPECT_EQ(QStringLiteral("M"), Coluna(id, "stMov"));

    hook->clear();
    l = Lista(id);
    l->btnNFe->click();
    ASSERT_EQ(1, hook->texts().size());
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("A chave ") + chave + QStringLiteral(" está autorizada")))
        << hook->texts().first().toStdString();
    EXPECT_TRUE(hook->texts().first().contains(chave + QStringLiteral("-nfe.xml"))) << hook->texts().first().toStdString();
    EXPECT_TRUE(hook->texts().first().contains(QDir::toNativeSeparators(copia))) << hook->texts().first().toStdString();
    EXPECT_EQ(QStringLiteral("P"), registro(chave));
    EXPECT_EQ(QStringLiteral("M"), Coluna(id, "stMov"));
    EXPECT_FALSE(QFileInfo::exists(processada(chave)));

    ASSERT_TRUE(QFile::rename(guardada, copia));
    hook->clear();
    l = Lista(id);
    l->btnNFe->click();
    EXPECT_EQ(QStringList(), hook->texts());
    EXPECT_EQ(QStringLiteral("E|") + chave, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    EXPECT_EQ(QStringLiteral("A"), registro(chave));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(Ler(processada(chave))));
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
  }

  // By the send, UniNFe's processed file not the signed text the authority
  // holds (unsigned, or signed over another text): the note is stored from
  // UniNFe's signed copy in its store; without one nothing is stored, the
  // key stays pending and the message names the file, and once the copy is
  // back the next click stores it without posting again.
  struct Defeito {
    const char* nome;
    QString (*documento)(const QByteArray&);
    bool copia;
  };
  const Defeito defeitos[] = {
      {"unsigned, the signed copy kept", emissorarquivoteste::SemAssinatura, true},
      {"signed over another text, the signed copy kept", emissorarquivoteste::AssinadoSobreOutroTexto, true},
      {"unsigned, no signed copy", emissorarquivoteste::SemAssinatura, false},
      {"signed over another text, no signed copy", emissorarquivoteste::AssinadoSobreOutroTexto, false},
  };
  for (const Defeito& d : defeitos) {
    SCOPED_TRACE(d.nome);
    Empresa.Logradouro = empresaAntes.Logradouro;
    livro.Limpar();
    modo.processado = d.documento;
    modo.copia = d.copia;
    const std::int64_t id = Mov();
    const QString chave = GerarNFe(id);
    ASSERT_EQ(44, chave.size());
    if (!d.copia) {
      ASSERT_EQ(1, hook->texts().size());
      EXPECT_EQ(EmissorArquivo::SemDocumentoAssinado(
                    chave, QStringLiteral("UniNFe"),
                    {processada(chave), QString(processada(chave)).replace(QStringLiteral("-procNFe.xml"), QStringLiteral("-nfe.xml")),
                     Empresa.Aguardando + chave + QStringLiteral("-nfe.xml")}),
                hook->texts().first());
      EXPECT_EQ(QStringLiteral("P"), registro(chave));
      EXPECT_EQ(QStringLiteral("M"), Coluna(id, "stMov"));
      // UniNFe's signed copy put back in its store.
      const QString copia = QString(processada(chave)).replace(QStringLiteral("-procNFe.xml"), QStringLiteral("-nfe.xml"));
      QFile f(copia);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(emissorarquivoteste::AssinadoPeloPrograma(uni.Pedido("-nfe.xml")).toUtf8());
      f.close();
      GerarNFe(id);
    }
    EXPECT_EQ(QStringList(), hook->texts());
    EXPECT_EQ(QStringLiteral("E|") + chave, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    EXPECT_EQ(QStringLiteral("A"), registro(chave));
    const QString xml = Ler(processada(chave));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml));
    EXPECT_EQ(livro.DoNumero(chave).second, TEnviosNFe::Digest(xml));
    EXPECT_FALSE(xml.contains(QStringLiteral("OUTRO ")));
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
    // UniNFe's own processed file is kept beside it, as UniNFe wrote it.
    const QFileInfo loja(processada(chave));
    const QStringList guardadas = loja.dir().entryList({loja.fileName() + QStringLiteral(".*")}, QDir::Files);
    ASSERT_EQ(1, guardadas.size());
    EXPECT_EQ(Ler(loja.dir().filePath(guardadas.first())).toUtf8(),
              emissorarquivoteste::ProcessadaPeloPrograma(uni.Pedido("-nfe.xml"), 100, d.documento));
  }
  modo = {};
  EmissorArquivo::TrocarEspera(esperaAntes);
  Empresa = empresaAntes;
  TEmissorNFe::DeleteInstance();
}

// "Gerar NFe" over the file exchange with a UniNFe that indents what it
// signs (the authority's digest is of no text the station sent): by the
// send, and by the query at the next click after a lost answer, the note is
// emitted and stored as UniNFe signed it (schema-valid, verified), UniNFe's
// files left byte for byte.  UniNFe's document of the key left in its
// waiting folder: within UniNFe's wait the click names the file and says
// UniNFe must be running, and nothing goes; past the wait the authority is
// asked for the key before anything goes, and a failure names the file.
TEST_F(ListaMovimentacao, GerarNFeOverTheFileExchangeTakesAnIndentedCopyAndAsksForAWaitingFile) {
  QTemporaryDir troca;
  PastasDaTroca(troca, "1");
  const TEmpresa empresaAntes = Empresa;
  const QDateTime agora = QDateTime::currentDateTime();
  TlstMovimentacaoNFe::Relogio() = [agora] { return agora; };
  emissornfeteste::LivroSefaz livro;
  testsupport::TProgramaEmissor uni(Empresa.Enviar);
  emissorarquivoteste::TModoUni modo;
  modo.reindenta = true;
  emissorarquivoteste::UniNFeDoLivro(uni, livro, troca.filePath(QStringLiteral("perdidas")) + QLatin1Char('/'), &modo);
  const EmissorArquivo::TEspera esperaAntes = EmissorArquivo::TrocarEspera(uni.Espera());
  const auto registro = [this](const QString& chave) {
    return Valor(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave));
  };
  const auto loja = [](const QString& chave, const char* sufixo) {
    return Empresa.Enviadas + QStringLiteral("20") + chave.mid(2, 4) + QLatin1Char('/') + chave + QLatin1String(sufixo);
  };
  const auto bytes = [](const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const auto consultas = [&livro](const QString& chave) { return livro.Historico().count(QStringLiteral("Q ") + chave); };

  // By the send: UniNFe's processed file, as it wrote it, is the stored note.
  {
    livro.Limpar();
    const std::int64_t id = Mov();
    const QString chave = GerarNFe(id);
    EXPECT_EQ(QStringList(), hook->texts());
    EXPECT_EQ(QStringLiteral("E|") + chave, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    const QByteArray xml = bytes(loja(chave, "-procNFe.xml"));
    EXPECT_EQ(emissorarquivoteste::ProcessadaPeloPrograma(emissorarquivoteste::Reindentado(uni.Pedido("-nfe.xml"))), xml);
    EXPECT_TRUE(xml.contains(">  <"));  // indented as UniNFe wrote it
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(QString::fromUtf8(xml)));
    EXPECT_EQ(livro.DoNumero(chave).second, TEnviosNFe::Digest(QString::fromUtf8(xml)));
    EXPECT_EQ(QStringLiteral("A"), registro(chave));
  }

  // A first click whose answer is lost: UniNFe's signed copy in its store.
  const auto perdida = [&] {
    livro.Limpar();
    const std::int64_t id = Mov();
    livro.Perder(1);
    const QString chave = GerarNFe(id);
    EXPECT_EQ(QStringList{QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido.")}, hook->texts());
    EXPECT_EQ(QStringLiteral("P"), registro(chave));
    return std::pair{id, chave};
  };
  // By the query: the copy taken by its content, left as UniNFe wrote it.
  {
    const auto [id, chave] = perdida();
    const QByteArray copia = bytes(loja(chave, "-nfe.xml"));
    ASSERT_TRUE(copia.contains("<Signature"));
    GerarNFe(id);
    EXPECT_EQ(QStringList(), hook->texts());
    EXPECT_EQ(QStringLiteral("E|") + chave, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    EXPECT_EQ(copia, bytes(loja(chave, "-nfe.xml")));
    const QString xml = Ler(loja(chave, "-procNFe.xml"));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml));
    EXPECT_TRUE(xml.contains(EmissorComum::ElementoNFe(QString::fromUtf8(copia))));
    EXPECT_EQ(livro.DoNumero(chave).second, TEnviosNFe::Digest(xml));
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
  }

  // UniNFe's document of the key in its waiting folder.
  {
    const auto [id, chave] = perdida();
    const QString esperando = Empresa.Aguardando + chave + QStringLiteral("-nfe.xml");
    const QByteArray copia = bytes(loja(chave, "-nfe.xml"));
    {
      QFile f(esperando);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(copia);
    }
    const auto escritoHa = [&](int segundos) {
      QFile f(esperando);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(agora.addSecs(-segundos), QFileDevice::FileModificationTime));
    };
    // Within UniNFe's wait: nothing goes, the file is named.
    escritoHa(100);
    const std::size_t pedidos = uni.Pedidos().size();
    GerarNFe(id);
    ASSERT_EQ(1, hook->texts().size());
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("NFe/NFCe aguardando processamento: o arquivo ") +
                                                 QDir::toNativeSeparators(esperando)))
        << hook->texts().first().toStdString();
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("em execução"))) << hook->texts().first().toStdString();
    EXPECT_EQ(pedidos, uni.Pedidos().size());
    EXPECT_EQ(QStringLiteral("P"), registro(chave));
    // Past it: the authority asked; its answer without the situation leaves
    // the key pending, and the message names the file.
    escritoHa(EmissorArquivo::kSegundosEnvioUniNFe + 1);
    livro.SemSituacao(1, 656);
    GerarNFe(id);
    ASSERT_EQ(1, hook->texts().size());
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(esperando)))
        << hook->texts().first().toStdString();
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("espere uma hora"))) << hook->texts().first().toStdString();
    EXPECT_EQ(1, consultas(chave));
    EXPECT_EQ(QStringLiteral("P"), registro(chave));
    // Asked again, it holds the note: emitted, nothing posted again.
    GerarNFe(id);
    EXPECT_EQ(QStringList(), hook->texts());
    EXPECT_EQ(2, consultas(chave));
    EXPECT_EQ(QStringLiteral("E|") + chave, Coluna(id, "CONCAT(stMov, '|', chaveNFe)"));
    EXPECT_EQ(copia, bytes(esperando));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(Ler(loja(chave, "-procNFe.xml"))));
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
  }
  EmissorArquivo::TrocarEspera(esperaAntes);
  Empresa = empresaAntes;
  TEmissorNFe::DeleteInstance();
}

// "Gerar NFe" over VOZaMonitor's command files, the monitor answering the
// send authorised and leaving its processed file where the send named it:
// the note is emitted and stored only when that file is the signed text
// under the protocol of its digest (schema-valid, verified by xmlsec1); a
// file left unsigned, or signed over another text, stores nothing and the
// key stays pending with a message naming the file.  An answer lost is
// settled by the query at the next click, with the monitor's signed copy.
TEST_F(ListaMovimentacao, GerarNFeOverTheMonitorStoresOnlyTheSignedDocumentTheAuthorityHolds) {
  const TEmpresa empresaAntes = Empresa;
  QTemporaryDir troca;
  PastasDaTroca(troca, "2");
  testsupport::TProgramaEmissor monitor(Empresa.Enviar);
  const EmissorArquivo::TEspera esperaAntes = EmissorArquivo::TrocarEspera(monitor.Espera());
  struct Caso {
    const char* nome;
    QString (*documento)(const QByteArray&);  // the faulty note the monitor leaves; none: the signed one
  };
  const Caso casos[] = {
      {"signed", nullptr},
      {"unsigned", emissorarquivoteste::SemAssinatura},
      {"signed over another text", emissorarquivoteste::AssinadoSobreOutroTexto},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    monitor.Cena(QStringLiteral("-nfe.txt"), 1,
                 {{Empresa.Retorno, "{base}-nfe-resp.txt",
                   testsupport::Conteudo(
                       "[ENVIO]\r\nCStat=100\r\nXMotivo=Autorizado\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n")},
                  {Empresa.Aguardando, "{base}-nfe.xml", [&c](const testsupport::TProgramaEmissor::TPedido& p) {
                     QFile f(Empresa.Aguardando + p.base.left(44) + QStringLiteral("-nfe.xml"));
                     const QByteArray enviado = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                     return emissorarquivoteste::ProcessadaPeloPrograma(enviado, 100, c.documento);
                   }}});
    const std::int64_t id = Mov();
    const QString chave = GerarNFe(id);
    ASSERT_EQ(44, chave.size());
    const QString registro =
        Valor(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave));
    QStringList guardados;
    for (QDirIterator it(Empresa.Enviadas, {chave + QStringLiteral("-nfe.xml")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
      guardados << it.next();
    if (!c.documento) {
      EXPECT_EQ(QStringList(), hook->texts());
      EXPECT_EQ(QStringLiteral("E"), Coluna(id, "stMov"));
      EXPECT_EQ(QStringLiteral("A"), registro);
      ASSERT_EQ(1, guardados.size());
      EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(Ler(guardados.first())));
    } else {
      EXPECT_EQ(QStringList{EmissorArquivo::SemDocumentoAssinado(chave, QStringLiteral("VOZaMonitor"),
                                                                  {Empresa.Aguardando + chave + QStringLiteral("-nfe.xml")})},
                hook->texts());
      EXPECT_EQ(QStringLiteral("M"), Coluna(id, "stMov"));
      EXPECT_EQ(QStringLiteral("P"), registro);
      EXPECT_EQ(QStringList(), guardados);
    }
  }

  // The answer to the send lost (the monitor took the command and signed the
  // file in place): the next click asks the monitor for the key, the
  // authority holds the signed text, and that is what is stored; the key is
  // posted once.  A monitor that indents the text before it signs it has
  // its copy taken by the note's content, and the copy stays as it wrote it.
  for (const bool reindenta : {false, true}) {
    SCOPED_TRACE(reindenta ? "indented before signing" : "signed as sent");
    const auto aguardando = [](const QString& chave) { return Empresa.Aguardando + chave + QStringLiteral("-nfe.xml"); };
    QByteArray escrito;
    monitor.Cena(QStringLiteral("-nfe.txt"), 1,
                 {{Empresa.Aguardando, "{base}-nfe.xml", [aguardando, reindenta, &escrito](const testsupport::TProgramaEmissor::TPedido& p) {
                     const QByteArray enviado = Ler(aguardando(p.base.left(44))).toUtf8();
                     escrito = emissorarquivoteste::AssinadoPeloPrograma(
                                   reindenta ? emissorarquivoteste::Reindentado(enviado) : enviado)
                                   .toUtf8();
                     return escrito;
                   }}});
    const std::int64_t id = Mov();
    const QString chave = GerarNFe(id);
    ASSERT_EQ(44, chave.size());
    EXPECT_EQ(QStringList{QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido.")}, hook->texts());
    const QString registro = QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave);
    EXPECT_EQ(QStringLiteral("P"), Valor(registro));
    const QString digest = TEnviosNFe::Digest(Ler(aguardando(chave)));
    ASSERT_FALSE(digest.isEmpty());
    monitor.Cena(QStringLiteral("-ped-sit.txt"), 1,
                 {{Empresa.Retorno, "{base}-ped-sit-resp.txt", [chave, digest](const testsupport::TProgramaEmissor::TPedido&) {
                     return QStringLiteral("[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso da NF-e\r\ntpAmb=2\r\n"
                                           "chNFe=%1\r\nnProt=141180000000077\r\ndhRecbto=2026-12-17T10:20:40\r\n"
                                           "verAplic=PR-v4\r\ndigVal=%2\r\n")
                         .arg(chave, digest)
                         .toUtf8();
                   }}});
    monitor.Cena(QStringLiteral("-nfe.txt"), 1, {});
    GerarNFe(id);
    EXPECT_EQ(QStringList(), hook->texts());
    EXPECT_EQ(QStringLiteral("E"), Coluna(id, "stMov"));
    EXPECT_EQ(QStringLiteral("A"), Valor(registro));
    int envios = 0;
    for (const auto& p : monitor.Pedidos()) envios += p.nome == chave + QStringLiteral("-nfe.txt");
    EXPECT_EQ(1, envios);
    EXPECT_EQ(escrito, Ler(aguardando(chave)).toUtf8());
    QStringList guardados;
    for (QDirIterator it(Empresa.Enviadas, {chave + QStringLiteral("-nfe.xml")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
      guardados << it.next();
    ASSERT_EQ(1, guardados.size());
    const QString xml = Ler(guardados.first());
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml));
    EXPECT_EQ(digest, TEnviosNFe::Digest(xml));
  }
  EmissorArquivo::TrocarEspera(esperaAntes);
  Empresa = empresaAntes;
  TEmissorNFe::DeleteInstance();
}

// A refusal for a missing setting of the folder exchange says where the
// setting is, and leaves the draft's row and its series byte for byte.
TEST_F(ListaMovimentacao, GerarNFeRefusedForAMissingFolderLeavesTheDraftByteIdentical) {
  Autoridade::Config(connection(), "NFe", "EmissorNFe", QStringLiteral("1"));
  Empresa.Enviar = QStringLiteral("/nao/existe/");
  Sql("COMMIT");
  TEmissorNFe::DeleteInstance();
  const std::int64_t id = Mov();
  const QString linha = QStringLiteral("SELECT * FROM movimentacao WHERE idMovimentacao = %1").arg(id);
  const QStringList antes = Linhas(linha);
  const QStringList series = Linhas("SELECT * FROM aidfs ORDER BY idAidf");
  TlstMovimentacaoNFe* l = Lista(id);
  ASSERT_TRUE(l);
  hook->clear();
  formsteste::Clique(l->btnNFe);
  Processar();
  EXPECT_EQ(QStringList{QString::fromUtf8("Informe a pasta de envio do UniNFe.\r"
                                          "A pasta é definida em Manutenção ▸ Configurações ▸ NF-e/ NFC-e/MDF-e ▸ "
                                          "Enviar.")},
            hook->texts());
  EXPECT_EQ(antes, Linhas(linha));
  EXPECT_EQ(series, Linhas("SELECT * FROM aidfs ORDER BY idAidf"));
  TEmissorNFe::DeleteInstance();
}

// Two stations numbering the same series: the second waits for the first's
// lock and takes the next number.
TEST_F(ListaMovimentacao, TwoStationsTakeConsecutiveNumbers) {
  QSqlDatabase a = App();
  EXPECT_EQ(42, TAidfsBlo(a).TomarProximoNumero(1));
  std::atomic<int> segunda{0};
  std::thread outra([this, &segunda] {
    const QString nome = QStringLiteral("estacao_aidf");
    {
      QSqlDatabase b = testsupport::OpenConnection(nome, db().name());
      testsupport::Exec(b, "SET SESSION autocommit = 0");
      segunda = TAidfsBlo(b).TomarProximoNumero(1);
      b.commit();
      b.close();
    }
    QSqlDatabase::removeDatabase(nome);
  });
  // The other station is either done (no lock: the fault) or still inside
  // its read of the series, waiting for ours.
  EXPECT_TRUE(formsteste::Esperar([&] {
    return segunda.load() != 0 ||
           Valor("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE "
                 "'SELECT COALESCE(ultimoNumero, 0) FROM aidfs%FOR UPDATE'") != QLatin1String("0");
  }, 20000));
  EXPECT_EQ(0, segunda.load());
  a.commit();
  outra.join();
  EXPECT_EQ(43, segunda.load());
  EXPECT_EQ(QStringLiteral("43"), UltimoNumero());
}

// Every refusal before the send leaves the movement and its series as they were.
TEST_F(ListaMovimentacao, RefusalsBeforeTheSendWriteNothing) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  QTemporaryDir aguardando;
  const QString chaveEsperando = QStringLiteral("41260311222333000181550010000000421000000011");
  QDir(aguardando.path()).mkpath(QStringLiteral("lote"));
  {
    // Written ten seconds before the list's clock: UniNFe is still within its wait.
    QFile f(aguardando.filePath(QStringLiteral("lote/") + chaveEsperando + QStringLiteral("-nfe.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.setFileTime(kAgoraLista.addSecs(-10), QFileDevice::FileModificationTime));
  }
  struct Caso {
    const char* nome;
    const char* ajustes;
    const char* modo;
    QString mensagem;
    bool pastas = false;
  };
  const Caso casos[] = {
      {"já emitida", "stMov = 'E'", "S", QStringLiteral("A NFe/NFCe já foi emitida.")},
      {"documento de terceiro", "docProprio = 'N'", "S", QStringLiteral("Informe D. Próprio sim para emitir a NFe.")},
      {"pedido aguardando o emissor de pastas", "chaveNFe = '41260311222333000181550010000000421000000011'", "S",
       QStringLiteral("NFe/NFCe aguardando processamento: o arquivo %1 está na pasta de aguardando do UniNFe. O UniNFe "
                      "precisa estar em execução para enviar a nota; verifique se ele está aberto e tente outra vez em "
                      "140 segundos (sem resposta até lá, a chave será consultada na SEFAZ antes de qualquer novo envio).")
           .arg(QDir::toNativeSeparators(aguardando.filePath(QStringLiteral("lote/") + chaveEsperando +
                                                             QStringLiteral("-nfe.xml")))),
       true},
      {"emissão amanhã", "dtEmissao = '2026-03-11'", "S",
       QStringLiteral("A data de emissão não pode ser superior a data atual.")},
      {"emissão 70 dias atrás", "dtEmissao = '2025-12-30'", "S",
       QStringLiteral("A data de emissão é 70 Dia(s) inferior a data atual.Deseja continuar?")},
      {"emissão em dezembro de dois anos atrás", "dtEmissao = '2024-12-15'", "S",
       QStringLiteral("A data de emissão não pode ser inferior a 01/01/2025")},
      {"saída 8 dias à frente", "dtMovimentacao = '2026-03-18'", "S",
       QStringLiteral("A data de entrada/saída não pode ser superior a 17/03/2026")},
      {"entrada amanhã", "modoMov = 'E', dtMovimentacao = '2026-03-11'", "E",
       QStringLiteral("A data de entrada/saída não pode ser superior a data atual.")},
      {"emissão depois da movimentação", "dtMovimentacao = '2026-03-09'", "S",
       QStringLiteral("A data da emissão não pode ser superior a data de movimentação")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Autoridade::Config(connection(), "NFe", "EmissorNFe", c.pastas ? QStringLiteral("1") : QStringLiteral("0"));
    Empresa.Aguardando = c.pastas ? aguardando.path() + QLatin1Char('/') : QString();
    const std::int64_t id = Mov(QString::fromLatin1(c.ajustes));
    const QString antes = Coluna(id, "CONCAT_WS('|', stMov, numNF, COALESCE(chaveNFe, ''))");
    TlstMovimentacaoNFe* l = Lista(id, c.modo);
    ASSERT_TRUE(l);
    hook->clear();
    hook->Answer(IDNO);
    l->btnNFe->click();
    EXPECT_EQ(QStringList{c.mensagem}, hook->texts());
    EXPECT_EQ(antes, Coluna(id, "CONCAT_WS('|', stMov, numNF, COALESCE(chaveNFe, ''))"));
    EXPECT_EQ(QStringLiteral("41"), UltimoNumero());
    EXPECT_EQ(0, int(autoridade.Servidor.Requests().size()));
  }
}

// ---- The list ----

TEST_F(ListaMovimentacao, KindsFilterAndTheChoiceSurvivesClosing) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  const std::int64_t nfe = Mov();
  const std::int64_t compra = Mov("tpNota = 'CMP'");
  const std::int64_t venda = Mov("tpNota = 'VB'");
  Mov("modoMov = 'E', idNatOp = 2");
  TlstMovimentacaoNFe* l = Lista();
  ASSERT_TRUE(l);
  EXPECT_EQ(QStringLiteral("Lista de SAIDA do estoque"), l->windowTitle());
  EXPECT_EQ(14, l->cbTipo->count());
  EXPECT_EQ(QStringLiteral("Produção"), l->cbTipo->itemText(13));
  EXPECT_TRUE(l->btnConverterEmNFe->isVisibleTo(l));
  // "Todos" shows every exit but the purchases; a kind shows its own.
  auto ids = [l] {
    QStringList r;
    for (l->ZQMestre->First(); !l->ZQMestre->Eof(); l->ZQMestre->Next())
      r << l->ZQMestre->FieldByName(QStringLiteral("idMovimentacao")).AsString();
    return r;
  };
  EXPECT_EQ((QStringList{QString::number(nfe), QString::number(venda)}), ids());
  EXPECT_EQ(QStringLiteral("[1] VENDA"), l->cbNatop->itemText(1));
  l->cbTipo->setCurrentIndex(12);  // "Vendas"
  EXPECT_EQ(QStringList{QString::number(venda)}, ids());
  l->cbTipo->setCurrentIndex(4);  // "NF-e"
  l->cbSituacao->setCurrentIndex(2);  // emitted
  EXPECT_EQ(QStringList(), ids());
  l->cbSituacao->setCurrentIndex(1);
  EXPECT_EQ(QStringList{QString::number(nfe)}, ids());
  EXPECT_FALSE(ids().contains(QString::number(compra)));
  l->BtnOk->click();
  Processar();
  EXPECT_EQ(QStringLiteral("4"), Valor("SELECT valor FROM configuracoes WHERE grupo = 'LSTMOVIMENTACAO' OR "
                                       "grupo = 'lstMovimentacao'"));

  // The entry list: 13 kinds, no conversion, the kind chosen last time.
  l = Lista(0, "E");
  ASSERT_TRUE(l);
  EXPECT_EQ(QStringLiteral("Lista de ENTRADA no estoque"), l->windowTitle());
  EXPECT_EQ(13, l->cbTipo->count());
  EXPECT_EQ(4, l->cbTipo->currentIndex());
  EXPECT_FALSE(l->btnConverterEmNFe->isVisibleTo(l));
  EXPECT_EQ(QStringLiteral("[2] COMPRA"), l->cbNatop->itemText(1));
}

// The search lists the rows of the list's own filter (its values bound),
// takes a typed "%" as itself, and moves the list to the row chosen.
TEST_F(ListaMovimentacao, SearchKeepsTheFilterAndMovesToTheRowChosen) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  Mov();
  const std::int64_t venda = Mov("tpNota = 'VB', nomePessoa = 'CLIENTE 100%'");
  Mov("tpNota = 'VB', nomePessoa = 'CLIENTE 1000'");
  Mov("modoMov = 'E', idNatOp = 2, tpNota = 'VB'");
  TlstMovimentacaoNFe* l = Lista();
  ASSERT_TRUE(l);
  l->cbTipo->setCurrentIndex(12);  // "Vendas"
  l->ZQMestre->First();
  QStringList vistos;
  formsteste::QuandoModal([&vistos](QWidget* m) {
    auto* busca = dynamic_cast<TlstAuxiliar*>(m);
    ASSERT_TRUE(busca) << m->metaObject()->className();
    TQuery* q = busca->zrqAuxiliar;
    for (q->First(); !q->Eof(); q->Next()) vistos << q->FieldByName(QStringLiteral("Nome")).AsString();
    busca->edtConsulta->setText(QStringLiteral("100%"));
    busca->Pesquisar(false);
    QStringList achados;
    for (q->First(); !q->Eof(); q->Next()) achados << q->FieldByName(QStringLiteral("Nome")).AsString();
    EXPECT_EQ(QStringList{QStringLiteral("CLIENTE 100%")}, achados);
    busca->accept();
  });
  l->BtnLocalizar->click();
  Processar();
  EXPECT_EQ((QStringList{QStringLiteral("CLIENTE 100%"), QStringLiteral("CLIENTE 1000")}), vistos);
  EXPECT_EQ(venda, l->ZQMestre->FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt());
}

// Deleting, converting and duplicating rows.
TEST_F(ListaMovimentacao, RowsDeletedConvertedAndDuplicated) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  const QString chaveEnglobada = QStringLiteral("41260311222333000181650010000000071000000070");
  const std::int64_t englobada = Mov(QStringLiteral("tpNota = 'CF', chaveNFe = '%1', englobamento = 'S'").arg(chaveEnglobada));
  const std::int64_t cupom = Mov("tpNota = 'CF'");
  const std::int64_t emitida = Mov("stMov = 'E', chaveNFe = '41260311222333000181550010000000411000000410'");
  const std::int64_t montando = Mov("chaveNFe = '41260311222333000181550010000000431000000430'");
  Sql(QStringLiteral("INSERT INTO notas_referenciadas (idMovimentacao, tipo, refNFe) VALUES (%1, 1, '%2')")
          .arg(montando)
          .arg(chaveEnglobada));
  Sql("COMMIT");
  TlstMovimentacaoNFe* l = Lista(cupom);
  ASSERT_TRUE(l);
  for (std::int64_t id : {cupom, emitida}) {
    l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(id));
    hook->clear();
    l->BtnDelete->click();
    EXPECT_EQ(QStringList(), hook->texts());
    EXPECT_EQ(QString::number(id), Coluna(id, "idMovimentacao"));
  }
  l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(montando));
  hook->Answer(IDYES);
  l->BtnDelete->click();
  EXPECT_EQ(QString(), Coluna(montando, "idMovimentacao"));
  EXPECT_EQ(QStringLiteral("N"), Coluna(englobada, "englobamento"));

  // A counter sale becomes an NF-e being assembled; other kinds do not.
  const std::int64_t venda = Mov("tpNota = 'VB', stMov = 'E'");
  l->ZQMestre->Refresh();
  l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(cupom));
  hook->clear();
  l->btnConverterEmNFe->click();
  EXPECT_EQ(QStringList{QStringLiteral("O registro não pode ser convertido em NFe")}, hook->texts());
  l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(venda));
  hook->Answer(IDYES);
  l->btnConverterEmNFe->click();
  EXPECT_EQ(QStringLiteral("NFe|M"), Coluna(venda, "CONCAT(tpNota, '|', stMov)"));

  // Duplicated without inversion: the copy is the list's last row, being
  // assembled, without number or key, with the line.
  l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(emitida));
  hook->clear();
  hook->Answer(IDYES);
  hook->Answer(IDNO);
  l->cxbDuplicarNFe->click();
  EXPECT_EQ(QStringLiteral("NFe duplicada com sucesso."), UltimaMensagem());
  const std::int64_t copia = l->ZQMestre->FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt();
  EXPECT_GT(copia, emitida);
  EXPECT_EQ(QStringLiteral("M|S|NULL||0|1|2026-03-10"),
            Coluna(copia, "CONCAT_WS('|', stMov, modoMov, COALESCE(numNF, 'NULL'), chaveNFe, numCCe, idNatOp, dtEmissao)"));
  EXPECT_EQ(QStringLiteral("1"), Valor(QStringLiteral("SELECT COUNT(*) FROM itens WHERE idMovimentacao = %1").arg(copia)));

  // From the entry list with inversion: an own exit without nature.
  const std::int64_t entrada = Mov("modoMov = 'E', docProprio = 'N', idNatOp = 2");
  l = Lista(entrada, "E");
  ASSERT_TRUE(l);
  hook->Answer(IDYES);
  hook->Answer(IDYES);
  l->cxbDuplicarNFe->click();
  EXPECT_EQ(QStringLiteral("S|S|NULL"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', modoMov, docProprio, COALESCE(idNatOp, 'NULL')) FROM movimentacao "
                                 "WHERE idMovimentacao > %1 ORDER BY idMovimentacao DESC LIMIT 1")
                      .arg(entrada)));
}

// ---- Cancellation and correction letter ----

TEST_F(ListaMovimentacao, CancellationChecksTheHoursAndCancelsOnlyWhatTheAuthorityAccepts) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  struct Caso {
    int horas;
    QStringList mensagens;
    bool aberto;
  };
  const QString multa = QStringLiteral(
      "Uma NFe/NFCe só pode ser cancelada até 24 horas depois da emissão,\rapós isso o cancelamento é passível de multa "
      "de acordo com o estado do emissor.\rDeseja efetuar o cancelamento?");
  const Caso casos[] = {
      {10, {}, true},
      {30, {multa}, true},
      {130, {QStringLiteral("Uma NFe/NFCe só pode ser cancelada em até 120 horas apos sua emissão.")}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.horas);
    const QDateTime emissao = kAgoraLista.addSecs(-3600 * c.horas);
    const std::int64_t id = Mov(QStringLiteral("stMov = 'E', dtEmissao = '%1', hrEmissao = '%2', dtMovimentacao = '2026-03-10'")
                                    .arg(emissao.date().toString(Qt::ISODate), emissao.time().toString()));
    const bool aberto = Cancelar(id, IDYES);
    EXPECT_EQ(c.mensagens, hook->texts());
    EXPECT_EQ(c.aberto, aberto);
  }
  const std::int64_t cancelada = Mov("stMov = 'C'");
  Lista(cancelada)->BitBtn2->click();
  EXPECT_EQ(QStringLiteral("A NFe/NFCe já foi cancelada."), UltimaMensagem());
}

// A sale's NF-e cancelled from the list: its cash refund needs an open
// shift of the till it goes back to, and the points the sale earned, spent
// since, are asked about before the authority is asked.
TEST_F(ListaMovimentacao, CancellingASalesNoteNeedsAnOpenShiftAndAsksAboutSpentPoints) {
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  for (const char* t : {"vendas", "pontuacao_fidelidade", "entrada_operadores"})
    Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
  Sql("INSERT IGNORE INTO caixas (idCaixa, tipo, descricao) VALUES (3, 'C', 'CAIXA 3')");
  Sql("INSERT IGNORE INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')");
  Sql("INSERT INTO vendas (idVenda, idCliente, dtVenda, hrVenda, status, vTotal) VALUES (77, 21, CURDATE(), CURTIME(), "
      "'F', 10)");
  const std::int64_t id = Mov(QStringLiteral("stMov = 'E', idVenda = 77, chaveNFe = '41260311111111000191550010000000421000000420'"));
  Sql(QStringLiteral("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, valBaixa, dtVencimento, dtBaixa, "
                     "status, tipo, tpOrigem, idOrigem, codContasCaixa, historico) VALUES (31, 'DN', 3, 21, 10, 10, "
                     "CURDATE(), NOW(), 'P', 'C', 'MOV', %1, '1.01', 'VENDA 77')")
          .arg(id));
  Sql("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, pontos, idVenda) VALUES "
      "(getId('pontuacao_fidelidade'), 21, LAST_DAY(CURDATE()), 1, 10, 77), "
      "(getId('pontuacao_fidelidade'), 21, CURDATE(), 2, 10, NULL)");
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONTROLEDOCAIXA', 'True')");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  Sql("COMMIT");
  TlstMovimentacaoNFe* l = Lista(id);
  ASSERT_TRUE(l);
  bool aberto = false;
  modal = [&aberto](QDialog& d) {
    aberto = dynamic_cast<TfrmCancelaNFe*>(&d) != nullptr;
    return int(QDialog::Rejected);
  };
  hook->clear();
  l->BitBtn2->click();
  EXPECT_EQ(hook->texts(), QStringList{"O caixa 3 está fechado: o cancelamento devolve R$ 10,00 pelo caixa e precisa de um "
                                       "turno aberto para que o estorno entre na contagem dele. Nada foi cancelado: abra o "
                                       "caixa 3 e cancele de novo."});
  EXPECT_FALSE(aberto);

  Sql("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
      "VALUES (getId('entrada_operadores'), 3, 1, NOW())");
  Sql("COMMIT");
  const QString pergunta = QStringLiteral(
      "O cliente já usou os pontos desta venda: ela deu 10 pontos e o saldo dele é 0.\rCancelada a venda, o saldo de "
      "pontos do cliente fica em -10.\rDeseja cancelar a venda mesmo assim?");
  for (const int resposta : {IDNO, IDYES}) {
    hook->clear();
    hook->Answer(resposta);
    l->BitBtn2->click();
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    EXPECT_EQ(aberto, resposta == IDYES);
  }
}

// The emitted document through the list, then its cancellation form: a short
// reason, a refusal that writes nothing, and the accepted event.
TEST_F(ListaMovimentacao, CancellationFormAndCorrectionLetters) {
  Emissor();
  const std::int64_t id = Mov("emial = ''");
  TlstMovimentacaoNFe* l = Lista(id);
  ASSERT_TRUE(l);
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao(100));
  l->btnNFe->click();
  ASSERT_EQ(QStringLiteral("E"), Coluna(id, "stMov"));
  const QString chave = Coluna(id, "chaveNFe");
  l->ZQMestre->Refresh();
  l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(id));

  // Correction letters: the text's bounds, then two letters in sequence.
  QStringList sequencias;
  for (const auto& [texto, aceito] : {std::pair{QString(1001, QLatin1Char('a')), false},
                                      std::pair{QString(1000, QLatin1Char('b')), true},
                                      std::pair{QStringLiteral("Segunda correcao do endereco"), true}}) {
    const int antes = int(autoridade.Servidor.Requests().size());
    if (aceito) autoridade.Servidor.AddAnswer(autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")));
    int resultado = -1;
    modal = [&, texto = texto](QDialog& d) {
      auto* f = dynamic_cast<TfrmCartaCorrecao*>(&d);
      if (!f) return int(QDialog::Rejected);
      EXPECT_EQ(chave, f->edtChave->text());
      f->mTexto->setPlainText(texto);
      f->btnGerar->click();
      resultado = f->result();
      return f->result();
    };
    hook->clear();
    l->BitBtn4->click();
    const auto pedidos = autoridade.Servidor.Requests();
    EXPECT_EQ(aceito ? 1 : 0, int(pedidos.size()) - antes);
    if (aceito) {
      sequencias << emissornfeteste::DoPedido(pedidos.back(), "<nSeqEvento>(\\d+)</nSeqEvento>");
      EXPECT_EQ(int(QDialog::Accepted), resultado);
    } else {
      EXPECT_EQ(QStringList{QStringLiteral("O texto deve conter no mínimo 15 e no máximo 1000 caracteres.")}, hook->texts());
    }
  }
  EXPECT_EQ((QStringList{QStringLiteral("1"), QStringLiteral("2")}), sequencias);
  EXPECT_EQ(QStringLiteral("2|Segunda correcao do endereco"), Coluna(id, "CONCAT(numCCe, '|', textoCCe)"));

  // Cancellation: 14 characters are refused, a refusal writes nothing, 135
  // cancels the movement and its open account.
  IdCaixaAtual = 1;
  IdOperadorLogado = QStringLiteral("1");
  Autoridade::Config(connection(), "InfoGeral", "codContaCaixaEstorno", QStringLiteral("2.01"));
  Sql("INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
      "('2.01', 'ESTORNOS', 'L', 'D')");
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  Sql(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, historico, dtLancamento, dtVencimento, "
                     "valor, valBaixa, codTipoPg, idCaixa) VALUES (900, 'MOV', %1, 'C', 'A', 'NFE', NOW(), CURDATE(), 10, 0, 'DN', 1)")
          .arg(id));
  // The counter sale the document was issued for.
  Sql("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda) VALUES (700, 'F', CURDATE(), '10:00')");
  Sql(QStringLiteral("UPDATE movimentacao SET idVenda = 700 WHERE idMovimentacao = %1").arg(id));
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  Sql("COMMIT");
  l->ZQMestre->Refresh();
  l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(id));
  struct Passo {
    QString motivo;
    int cStat;
    QString mensagem;
    QString situacao;
  };
  const Passo passos[] = {
      {QString(14, QLatin1Char('m')), 0, QStringLiteral("O motivo deve ter no mínimo 15 caracteres"), QStringLiteral("E")},
      {QStringLiteral("Venda cancelada pelo cliente"), 573, QStringLiteral("573 - Rejeição: Duplicidade de evento"),
       QStringLiteral("E")},
      {QStringLiteral("Venda cancelada pelo cliente"), 135, QString(), QStringLiteral("C")},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.motivo.toStdString() + " " + std::to_string(p.cStat));
    // A duplicate the key's situation does not bear out (no cancel there)
    // stays a refusal.
    if (p.cStat == 573) {
      autoridade.Servidor.AddAnswer(autoridade.Evento(573, QStringLiteral("Rejeição: Duplicidade de evento")));
      autoridade.Servidor.AddAnswer(autoridade.Situacao(100, QStringLiteral("Autorizado o uso da NF-e")));
    }
    if (p.cStat == 135) autoridade.Servidor.AddAnswer(autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")));
    modal = [&p](QDialog& d) {
      auto* f = dynamic_cast<TfrmCancelaNFe*>(&d);
      if (!f) return int(QDialog::Rejected);
      f->edtMotivo->setText(p.motivo);
      f->btnGerar->click();
      return f->result();
    };
    hook->clear();
    if (p.cStat) hook->Answer(IDYES);
    l->BitBtn2->click();
    QStringList esperadas;
    if (p.cStat) esperadas << QStringLiteral("Deseja realmente cancelar essa NFe/NFCe?");
    if (!p.mensagem.isEmpty()) esperadas << p.mensagem;
    EXPECT_EQ(esperadas, hook->texts());
    EXPECT_EQ(p.situacao, Coluna(id, "stMov"));
  }
  EXPECT_EQ(QStringLiteral("Venda cancelada pelo cliente"), Coluna(id, "motivoCancelamento"));
  EXPECT_EQ(QStringLiteral("C"), Valor("SELECT status FROM contas WHERE idConta = 900"));
  EXPECT_EQ(QStringLiteral("C"), Valor("SELECT status FROM vendas WHERE idVenda = 700"));
  bool evento = false;
  for (const QString& f : Guardados(chave)) evento = evento || f.endsWith(chave + QStringLiteral("-eve-canc.xml"));
  EXPECT_TRUE(evento);
}

// A dialog of that kind filled and its button clicked; false when the
// dialog is another.
template <class F, class P>
bool NoDialogo(QDialog& d, P preencher) {
  auto* f = dynamic_cast<F*>(&d);
  if (!f) return false;
  preencher(*f);
  f->btnGerar->click();
  return true;
}

// Through the list's buttons and dialogs, the authority recording each
// event: a letter whose answer was lost, asked for after a restart on a
// click that carried another text, is stored under its number with the
// text the authority registered, the clerk told, and the next letter takes
// the next number, each in its own file; a cancel whose answer was lost
// cancels the movement with its reason and event file, and a later click
// sends nothing.
TEST_F(ListaMovimentacao, LettersAndACancelWhoseAnswerWasLostAreStoredAsTheAuthorityHoldsThem) {
  emissornfeteste::LivroSefaz livro;
  autoridade.Servidor.SetHandler([&livro](const testsupport::TlsRequest& r) { return livro.Atender(r); });
  const auto semGancho = qScopeGuard([this] { autoridade.Servidor.SetHandler(nullptr); });
  Emissor();
  const std::int64_t id = Mov("emial = ''");
  TlstMovimentacaoNFe* l = Lista(id);
  ASSERT_TRUE(l);
  l->btnNFe->click();
  ASSERT_EQ(QStringLiteral("E"), Coluna(id, "stMov"));
  const QString chave = Coluna(id, "chaveNFe");
  const auto local = [&] {
    l->ZQMestre->Refresh();
    l->ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(id));
  };
  // The list's button opens the dialog, which preencher fills and clicks
  // (false: not the dialog awaited); sim answers the question asked.
  const auto pelaLista = [&](QAbstractButton* botao, std::function<bool(QDialog&)> preencher, bool sim) {
    local();
    modal = [preencher](QDialog& d) { return preencher(d) ? d.result() : int(QDialog::Rejected); };
    hook->clear();
    if (sim) hook->Answer(IDYES);
    botao->click();
  };
  const auto carta = [&](const QString& texto) {
    pelaLista(l->BitBtn4, [texto](QDialog& d) {
      return NoDialogo<TfrmCartaCorrecao>(d, [&](TfrmCartaCorrecao& f) { f.mTexto->setPlainText(texto); });
    }, false);
  };
  const QString segunda = QStringLiteral("Segunda correcao: peso bruto de 12 kg");
  carta(QStringLiteral("Primeira correcao do endereco do destinatario"));
  livro.PerderEventos(1);
  livro.SemSituacao(1);
  carta(segunda);
  EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("continua pendente"))) << UltimaMensagem().toStdString();
  EXPECT_EQ(QStringLiteral("1"), Coluna(id, "numCCe"));
  // Started again: the clerk types another text.
  TEmissorNFe::DeleteInstance();
  Emissor();
  const int pedidos = livro.PedidosDeEvento();
  carta(QStringLiteral("Texto digitado depois da falha na rede"));
  EXPECT_EQ(pedidos, livro.PedidosDeEvento());
  EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("carta de correção 2"))) << UltimaMensagem().toStdString();
  EXPECT_EQ(QStringLiteral("2|") + segunda, Coluna(id, "CONCAT(numCCe, '|', textoCCe)"));
  carta(QStringLiteral("Terceira correcao do endereco do destinatario"));
  EXPECT_EQ(QStringLiteral("3"), Coluna(id, "numCCe"));
  const auto eventos = livro.Eventos();
  ASSERT_EQ(3u, eventos.size());
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(n, eventos[std::size_t(n - 1)].seq);
    bool guardada = false;
    for (const QString& f : Guardados(chave))
      if (f.endsWith(TEmissorNFe::NomeCartaCorrecao(chave, n)))
        guardada = Ler(f).contains(QStringLiteral("<xCorrecao>") + eventos[std::size_t(n - 1)].texto);
    EXPECT_TRUE(guardada);
  }

  const QString motivo = QStringLiteral("Venda cancelada pelo cliente no balcao");
  const auto cancelar = [&](const QString& texto) {
    pelaLista(l->BitBtn2, [texto](QDialog& d) {
      return NoDialogo<TfrmCancelaNFe>(d, [&](TfrmCancelaNFe& f) { f.edtMotivo->setText(texto); });
    }, true);
  };
  livro.PerderEventos(1);
  cancelar(motivo);
  EXPECT_EQ(QStringLiteral("C|") + motivo, Coluna(id, "CONCAT(stMov, '|', motivoCancelamento)"));
  bool arquivo = false;
  for (const QString& f : Guardados(chave))
    arquivo = arquivo || (f.endsWith(chave + QStringLiteral("-eve-canc.xml")) && Ler(f).contains(motivo));
  EXPECT_TRUE(arquivo);
  const int antes = livro.PedidosDeEvento();
  cancelar(QStringLiteral("Outro motivo digitado depois"));
  EXPECT_EQ(antes, livro.PedidosDeEvento());
  EXPECT_EQ(QStringLiteral("C|") + motivo, Coluna(id, "CONCAT(stMov, '|', motivoCancelamento)"));
}

// A note of a day whose books were written is cancelled only once the user,
// told which books, goes on: "Não" opens no cancellation at the authority.
TEST_F(ListaMovimentacao, CancellingANoteOfAWrittenMonthAsksFirst) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  const QDateTime emissao = kAgoraLista.addSecs(-3600 * 10);
  LivrosEscritos::Registrar(App(), LivrosEscritos::TLivro::EFD, emissao.date(), emissao.date());
  const std::int64_t id = Mov(QStringLiteral("stMov = 'E', dtEmissao = '%1', hrEmissao = '%2', dtMovimentacao = '%1'")
                                  .arg(emissao.date().toString(Qt::ISODate), emissao.time().toString()));
  for (const int resposta : {IDNO, IDYES}) {
    SCOPED_TRACE(resposta);
    const bool aberto = Cancelar(id, resposta);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral(" é dos livros de %1, e estes livros desse mês já foram gerados: "
                                                         "EFD ICMS/IPI de %2.")
                                              .arg(emissao.date().toString(QStringLiteral("dd/MM/yyyy")),
                                                   emissao.date().toString(QStringLiteral("MM/yyyy")))))
        << hook->texts()[0].toStdString();
    EXPECT_EQ(aberto, resposta == IDYES);
  }
}

// ---- Number voiding ----

TEST_F(ListaMovimentacao, VoidingFromTheAidfList) {
  Emissor();
  Sql("UPDATE aidfs SET ultimoNumero = 9 WHERE idAidf = 1");
  Sql("COMMIT");
  Mov("stMov = 'E', numNF = 5");
  Mov("stMov = 'E', numNF = 6, docProprio = 'N'");
  Mov("numNF = 7");
  DefinirInutilizacaoNFe(&AbrirInutilizacaoNFe);
  struct Caso {
    int primeiro, ultimo;
    bool enviado;
    QStringList mensagens;
    QString status;
    QString ultimoNumero;
  };
  const QString pergunta = QStringLiteral("Deseja realmente inutilizar a sequencia informada?");
  const Caso casos[] = {
      {10, 12, true, {pergunta}, QStringLiteral("Inutilizado com Sucesso"), QStringLiteral("12")},
      {3, 4, true, {pergunta}, QStringLiteral("Inutilizado com Sucesso"), QStringLiteral("12")},
      {4, 8, false, {QStringLiteral("A(s) nota(s) 5 foi(ram) emitida(s) no intervalo.")}, QString(), QStringLiteral("12")},
  };
  mdi->CriaForm(QStringLiteral("TlstAIDF"));
  Processar();
  auto* aidfs = dynamic_cast<TlstAIDF*>(mdi->FindForm(QStringLiteral("TlstAIDF")));
  ASSERT_TRUE(aidfs);
  // The range voided through the list's dialog, the question answered yes;
  // the dialog's status.
  const auto inutilizar = [&](int primeiro, int ultimo) {
    QString status;
    modal = [&](QDialog& d) {
      auto* f = dynamic_cast<TfrmInutilizacaoNFe*>(&d);
      if (!f) return int(QDialog::Rejected);
      f->edtNumInicial->setValue(primeiro);
      f->edtNumFinal->setValue(ultimo);
      f->edtJustificativa->setText(QStringLiteral("Numeracao pulada por falha do sistema"));
      f->btnInutilizar->click();
      status = f->LabelStatus->text();
      return int(QDialog::Rejected);
    };
    hook->clear();
    hook->Answer(IDYES);
    aidfs->btnInutilizar->click();
    return status;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.primeiro);
    aidfs->ZQMestre->Refresh();
    aidfs->ZQMestre->Locate(QStringLiteral("idAidf"), 1);
    const int antes = int(autoridade.Servidor.Requests().size());
    if (c.enviado) autoridade.Servidor.AddAnswer(RetornoInutilizacao(102, QStringLiteral("Inutilizacao de numero homologado")));
    const QString status = inutilizar(c.primeiro, c.ultimo);
    EXPECT_EQ(c.mensagens, hook->texts());
    EXPECT_EQ(c.status, status);
    EXPECT_EQ(c.enviado ? 1 : 0, int(autoridade.Servidor.Requests().size()) - antes);
    EXPECT_EQ(c.ultimoNumero, UltimoNumero());
  }

  // A voiding whose answer was lost ends in the form, its range recorded as
  // sent and its numbers out of the series; the same range sent again and
  // answered that it is voided already (563) is recorded voided, with the
  // answer stored.
  const TFaixaInutilizada faixa{testsupport::TestPki::Instancia().CNPJ, 55, 1, 13, 14};
  struct Reenvio {
    bool perdida;
    QChar situacao;
    const char* status;
  };
  for (const Reenvio& k : {Reenvio{true, u'P', "A SEFAZ não respondeu à inutilização dos números 13 a 14"},
                           Reenvio{false, u'A', "Inutilizado com Sucesso"}}) {
    SCOPED_TRACE(k.perdida);
    aidfs->ZQMestre->Refresh();
    aidfs->ZQMestre->Locate(QStringLiteral("idAidf"), 1);
    autoridade.Servidor.AddAnswer(k.perdida ? TlsAnswer::Closed()
                                            : RetornoInutilizacao(563, QStringLiteral("Rejeicao: Ja existe pedido de "
                                                                                      "inutilizacao com a mesma faixa")));
    const QString status = inutilizar(13, 14);
    EXPECT_TRUE(status.startsWith(QString::fromUtf8(k.status))) << status.toStdString();
    EXPECT_EQ(QStringLiteral("14"), UltimoNumero());
    EXPECT_EQ(k.situacao, TInutilizacoesNFe(connection()).Situacao(faixa));
  }
  EXPECT_EQ(QStringLiteral("141260000000123"), TInutilizacoesNFe(connection()).Protocolo(faixa));
  bool guardada = false;
  for (const QString& f : Guardados(QStringLiteral("41"))) guardada = guardada || f.endsWith(QStringLiteral("-procInutNFe.xml"));
  EXPECT_TRUE(guardada);
}

}  // namespace

namespace {

// ---- Packing list ----

// Printed from the list and from the menu: the title by direction and kind,
// the counterpart's caption, the orientation, the reason lines of a damage.
TEST_F(ListaMovimentacao, PackingListByKindAndDirection) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  relatoriosforms::GanchoPreview preview;
  Sql("UPDATE produtos SET valVenda = 12.5 WHERE idProduto = 1");
  struct Caso {
    const char* nome;
    const char* ajustes;
    const char* modo;
    QString titulo;
    QStringList presentes, ausentes;
    bool paisagem;
  };
  const Caso casos[] = {
      {"NF-e de entrada", "modoMov = 'E', idNatOp = 2, chaveNFe = '41260311222333000181550010000000421000000011'", "E",
       QStringLiteral("ROMANEIO de ENTRADA "),
       {QStringLiteral("Fornecedor:"), QStringLiteral("Chave de Acesso:"), QStringLiteral("Preço Atual"),
        QStringLiteral("R$12,500")},
       {QStringLiteral("Motivo:")}, true},
      {"ajuste de saída", "tpNota = 'AJU'", "S", QStringLiteral("SAÍDA de AJUSTE"),
       {QStringLiteral("Destinatário:"), QStringLiteral("Sub. Total")},
       {QStringLiteral("Chave de Acesso:"), QStringLiteral("Preço Atual"), QStringLiteral("Motivo:")}, false},
      {"avaria", "tpNota = 'AVA'", "S", QStringLiteral("AVARIA"), {QStringLiteral("Motivo:"), QStringLiteral("QUEBRADO")},
       {QStringLiteral("Val. ICMS")}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::int64_t id = Mov(QString::fromLatin1(c.ajustes));
    Sql(QStringLiteral("UPDATE itens SET infAdicionais = 'QUEBRADO' WHERE idMovimentacao = %1").arg(id));
    Sql("COMMIT");
    TlstMovimentacaoNFe* l = Lista(id, c.modo);
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->btnRomaneio->isEnabled());
    preview.vistos.clear();
    l->btnRomaneio->click();
    Processar();
    ASSERT_EQ(1u, preview.vistos.size());
    EXPECT_EQ(c.titulo, preview.vistos[0].titulo);
    const QString texto = preview.Texto();
    EXPECT_TRUE(texto.contains(c.titulo.trimmed())) << texto.toStdString();
    for (const QString& p : c.presentes) EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    for (const QString& a : c.ausentes) EXPECT_FALSE(texto.contains(a)) << a.toStdString();
    if (qEnvironmentVariableIsSet("TARV_CAPTURA_TELAS")) {
      QFile pdf(qEnvironmentVariable("TARV_CAPTURA_TELAS") + QLatin1Char('/') + QString::fromUtf8(c.nome) +
                QStringLiteral(".pdf"));
      if (pdf.open(QIODevice::WriteOnly)) pdf.write(preview.vistos[0].pdf);
    }
    EXPECT_TRUE(relatoriosforms::InfoPDF(preview.vistos[0].pdf).contains(c.paisagem ? QStringLiteral("842 x 595")
                                                                                     : QStringLiteral("595 x 842")))
        << relatoriosforms::InfoPDF(preview.vistos[0].pdf).toStdString();
  }

  // From the menu: nothing chosen, then a movement without lines.
  const std::int64_t vazio = Mov("modoMov = 'E'");
  Sql(QStringLiteral("DELETE FROM itens WHERE idMovimentacao = %1").arg(vazio));
  Sql("COMMIT");
  mdi->CriaForm(QStringLiteral("TrptRomaneio"));
  Processar();
  auto* r = dynamic_cast<TrptRomaneio*>(mdi->FindForm(QStringLiteral("TrptRomaneio")));
  ASSERT_TRUE(r);
  hook->clear();
  r->BtnPrint->click();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione uma nota fiscal de Entrada")}, hook->texts());
  r->EscolherMovimentacao = [vazio](QVariantMap& linha) {
    linha = {{QStringLiteral("ID"), QVariant::fromValue<qlonglong>(vazio)}, {QStringLiteral("Modo"), QStringLiteral("Entrada")},
             {QStringLiteral("Fornecedor"), QStringLiteral("CLIENTE TESTE")}, {QStringLiteral("Numero NF"), 0}};
    return true;
  };
  r->Button1->click();
  EXPECT_EQ(QStringLiteral("CLIENTE TESTE NF: 0"), r->edtNota->text());
  preview.vistos.clear();
  r->BtnPrint->click();
  Processar();
  ASSERT_EQ(1u, preview.vistos.size());
  EXPECT_EQ(QStringLiteral("ROMANEIO de ENTRADA "), preview.vistos[0].titulo);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Total:\\s+0\\b")).match(preview.Texto()).hasMatch())
      << preview.Texto().toStdString();
}

}  // namespace

namespace {

// ---- Return notes ----

// The return of a remittance to another state and to the company's own, a
// nature without a return CFOP, a second return, and the saved return
// opened in the entry list.
TEST_F(ListaMovimentacao, ReturnNotesTakeTheReturnNaturesCfopAndOpenInTheEntryList) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  Sql("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (3, 'RETORNO DE CONSERTO', 'E'), (4, 'RETORNO EXTERIOR', 'E')");
  Sql("DELETE FROM cfops WHERE codCfop IN ('1916', '1949', '2916', '2949', '3949')");
  Sql("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('2949', 3, 'OUTRA', 0), ('2916', 3, 'RETORNO', 0), "
      "('1916', 3, 'RETORNO', 0), ('3949', 4, 'EXTERIOR', 0)");
  Sql("DELETE FROM impostos WHERE codCfop IN ('1916', '2916')");
  Sql("INSERT INTO impostos (codCfop, cstICMS, pICMS, cstPIS, pPIS, cstCOFINS, pCOFINS, cstIPI, pIPI) VALUES "
      "('2916', '041', 0, '49', 0, '49', 0, '53', 0)");
  Sql(QStringLiteral("DELETE FROM pessoas WHERE idPessoa = 900"));
  Sql(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (900, 'EMPRESA DE TESTE LTDA', '%1')")
          .arg(Empresa.CNPJ));
  Sql("COMMIT");
  const std::int64_t foraDoEstado = Mov("numNF = 55, uf = 'SP', codcidade = '3550308', cidade = 'SAO PAULO'");
  const std::int64_t noEstado = Mov("numNF = 56");
  auto gerar = [this](std::int64_t remessa, int natureza, const QDateTime& agora = kAgoraLista) {
    TfrmNotaRetorno f(area.get(), consultas.get(), App());
    f.Relogio = [agora] { return agora; };
    EXPECT_TRUE(consultas->zqMovimentacao->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(remessa)));
    f.cbNatOpRetorno->setCurrentIndex(f.cbNatOpRetorno->findText(QStringLiteral("[%1]").arg(natureza), Qt::MatchStartsWith));
    EXPECT_TRUE(consultas->zqMovimentacao->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(remessa)));
    hook->clear();
    f.btnGerarRetorno->click();
    Processar();
    return Valor(QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE infCpl = 'REF NFE %1'")
                     .arg(Coluna(remessa, "numNF")))
        .toLongLong();
  };
  EXPECT_EQ(0, gerar(foraDoEstado, 4));
  EXPECT_EQ(QStringList{QStringLiteral("A natureza de operação informada não possui um CFOP de retorno válido.")},
            hook->texts());

  const std::int64_t retorno = gerar(foraDoEstado, 3);
  ASSERT_GT(retorno, 0);
  EXPECT_EQ(QStringList(), hook->texts());
  // Issued at the moment it is generated; the goods come in an hour later.
  EXPECT_EQ(QStringLiteral("E|M|S|3|2026-03-10|10:00:00|2026-03-10|11:00:00|42|NFE"),
            Coluna(retorno, "CONCAT_WS('|', modoMov, stMov, docProprio, idNatOp, dtEmissao, hrEmissao, dtMovimentacao, "
                            "hrMovimentacao, numNF, especie)"));
  EXPECT_EQ(QStringLiteral("2916|041|49|49|53"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', codCfop, cstICMS, cstPIS, cstCOFINS, cstIPI) FROM itens "
                                 "WHERE idMovimentacao = %1")
                      .arg(retorno)));
  // Saved, it is open for editing in the entry list.
  auto* lista = Aberto<TlstMovimentacaoNFe>("TlstMovimentacaoNFe");
  ASSERT_TRUE(lista);
  EXPECT_EQ(QStringLiteral("E"), lista->property("ModoMov").toString());
  EXPECT_TRUE(Aberto<QWidget>("TfmdMovimentacaoNFe"));
  EXPECT_EQ(retorno, lista->ZQMestre->FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt());
  area->closeAllSubWindows();
  Processar();
  Sql("ROLLBACK");

  // A second return of the same remittance names the first.
  ModoMovimentacao = QStringLiteral("S");
  EXPECT_EQ(retorno, gerar(foraDoEstado, 3));
  EXPECT_EQ(QStringList{QStringLiteral("Já existe uma nota de retorno para a remessa informada\rID: %1\rNF: 42").arg(retorno)},
            hook->texts());

  // In the company's own state: the "1" CFOP, without default taxes the
  // remittance's codes stay.
  area->closeAllSubWindows();
  Processar();
  const std::int64_t proprio = gerar(noEstado, 3);
  ASSERT_GT(proprio, 0);
  EXPECT_EQ(QStringLiteral("5102|000"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', codCfop, cstICMS) FROM itens WHERE idMovimentacao = %1").arg(proprio)));

  // Generated at 23:30 of a month's last day: issued then, in with the
  // day's last second, never on the next day nor in the day's small hours.
  area->closeAllSubWindows();
  Processar();
  const std::int64_t tarde = gerar(Mov("numNF = 57"), 3, QDateTime(QDate(2026, 11, 30), QTime(23, 30, 0, 700)));
  ASSERT_GT(tarde, 0);
  EXPECT_EQ(QStringLiteral("2026-11-30|23:30:00|2026-11-30|23:59:59"),
            Coluna(tarde, "CONCAT_WS('|', dtEmissao, hrEmissao, dtMovimentacao, hrMovimentacao)"));
}

}  // namespace

namespace {

// Each screen of the list opens within the program's 1366 x 768 window.
// "Importar txt": the file chosen becomes its movement, the summary is
// shown and the import committed; the same file again lists no note.
TEST_F(ListaMovimentacao, ImportarTxtImportsTheFileAndCommits) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("notas.txt"));
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("NOTA FISCAL|1\r\n"
            "A|4.00|NFe41260712345678000195550010000007011123456780\r\n"
            "B|41|12345678|VENDA IMPORTADA|55|1|701|2026-03-09T15:00:00-03:00|2026-03-09T16:00:00-03:00|1|1|4106902|1|1|0|2|1|1|1|"
            "0|ERP 1.0||\r\n"
            "C|EMPRESA TESTE LTDA||1234567850||||3\r\n"
            "C02|12345678000195\r\n"
            "E|CONSUMIDOR IMPORTADO|9||||\r\n"
            "E03|52998224725\r\n"
            "E05|RUA A|10||CENTRO|0|CURITIBA|PR|80020310|1058|BRASIL|\r\n"
            "H|1|\r\n"
            "I|1|SEM GTIN|PRODUTO TESTE|22030000||||||5102|UN|2.0000|5.0000000000|10.00|SEM GTIN|UN|2.0000|5.0000000000|"
            "||||1|||\r\n"
            "W|\r\n"
            "W02|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|10.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|10.00|"
            "0.00|\r\n");
  }
  QStringList dialogos;
  const TSelecionarArquivo anterior = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString& escolhido) {
    dialogos << d.Titulo + QLatin1Char('|') + d.Filtro;
    escolhido = arquivo;
    return true;
  });
  TlstMovimentacaoNFe* l = Lista();
  ASSERT_TRUE(l);
  l->btnImportarTxtClick();
  EXPECT_EQ(dialogos, QStringList{QStringLiteral("Arquivo NFe|NFe|*.txt")});
  const QString id = Valor("SELECT idMovimentacao FROM movimentacao WHERE numNF = 701");
  ASSERT_FALSE(id.isEmpty()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(UltimaMensagem(), QStringLiteral("Notas importadas:\r\nNota 701 (ID: %1)").arg(id));
  // Committed: another station sees it.
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', tpNota, modoMov, stMov, totalLiquido, cpfCnpj) FROM movimentacao WHERE numNF = 701"),
            QStringLiteral("NFe | S | M | 10.00 | 52998224725"));
  l->btnImportarTxtClick();
  EXPECT_EQ(UltimaMensagem(), QStringLiteral("Notas importadas:"));
  SetSelecionarArquivo(anterior);
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  Sql("DELETE FROM itens");
  Sql("DELETE FROM movimentacao");
  Sql("DELETE FROM pessoas WHERE cpfCnpj = '52998224725'");
  Sql("DELETE FROM nat_op WHERE idNatOp > 2");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  Sql("COMMIT");
}

// The NFVC kind: "Adicionar" opens the NFVC form, ready, and the list reads again.
TEST_F(ListaMovimentacao, TheNfvcKindOpensTheNfvcForm) {
  TlstMovimentacaoNFe* l = Lista();
  ASSERT_TRUE(l);
  l->cbTipo->setCurrentIndex(l->cbTipo->findText(QStringLiteral("NFVC")));
  QString aberto;
  modal = [&aberto](QDialog& d) {
    if (auto* n = dynamic_cast<TfrmNfvc*>(&d)) aberto = n->windowTitle() + QLatin1Char('|') + n->cbCancelado->currentText();
    return int(QDialog::Rejected);
  };
  l->BtnAddClick(l->BtnAdd);
  EXPECT_EQ(aberto, QStringLiteral("NFVC|[N] Não"));
  EXPECT_FALSE(hook->texts().contains(QStringLiteral("A NFVC não está disponível nesta versão.")));
}

TEST_F(ListaMovimentacao, EveryScreenFitsTheMainWindow) {
  TlstMovimentacaoNFe::Relogio() = [] { return kAgoraLista; };
  const std::int64_t id = Mov();
  TlstMovimentacaoNFe* l = Lista(id);
  ASSERT_TRUE(l);
  consultas->zqAIDFs->Open();
  TfrmCancelaNFe cancela(l, *l->ZQMestre, App());
  TfrmCartaCorrecao carta(l, *l->ZQMestre, App());
  TfrmInutilizacaoNFe inutiliza(l, *consultas->zqAIDFs, App());
  TfrmNotaRetorno retorno(area.get(), consultas.get(), App());
  TfrmEntradaManual entrada(l);
  entrada.Conector = App();
  TfrmNfvc nfvc(l);
  nfvc.SetConector(App());
  nfvc.Execute();
  mdi->CriaForm(QStringLiteral("TrptRomaneio"));
  Processar();
  QWidget* romaneio = mdi->FindForm(QStringLiteral("TrptRomaneio"));
  ASSERT_TRUE(romaneio);
  const QList<std::pair<const char*, QWidget*>> telas = {{"lista", l},           {"cancelamento", &cancela},
                                                        {"carta", &carta},      {"inutilização", &inutiliza},
                                                        {"retorno", &retorno},  {"romaneio", romaneio},
                                                        {"entrada manual", &entrada}, {"nfvc", &nfvc}};
  nfvc.show();
  Processar();
  EXPECT_TRUE(nfvc.isMaximized());
  for (const auto& [nome, tela] : telas) {
    SCOPED_TRACE(nome);
    tela->show();
    Processar();
    // A maximised form takes the screen: what it needs is what must fit.
    const QSize s = tela->isMaximized() ? tela->minimumSizeHint()
                                        : tela->frameGeometry().size().expandedTo(tela->minimumSizeHint());
    EXPECT_LE(s.width(), 1366);
    EXPECT_LE(s.height(), 768);
    if (qEnvironmentVariableIsSet("TARV_CAPTURA_TELAS"))
      tela->grab().save(qEnvironmentVariable("TARV_CAPTURA_TELAS") + QLatin1Char('/') + QString::fromUtf8(nome) +
                        QStringLiteral(".png"));
  }
}

}  // namespace
