// The VFP-e operations of TSat over a test thread that plays the integrator
// on a folder pair: requests read off the folder, answers as scripted.
#include "sat/uSat.h"

#include "core/UConstantes.h"
#include "dfe/VOZaIntegrador.h"
#include "sat/SATTeste.h"
#include "sat/VOZaSAT.h"
#include "sat/VOZaVFPe.h"
#include "sat/fakes/IntegradorFalso.h"
#include "sat/fakes/SatVFPeTeste.h"
#include "shell/UConfig.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using sattest::P;

namespace {

using testsupport::TIntegradorFalso;

// Builds the whole expected request, so the tests compare bytes and a change of parameter order or
// spacing fails too. The validator key goes in the constructor's parameters and the operation's
// own in Parametros, already rendered by P and joined. Nothing is escaped here: a value that
// travels escaped has to be written that way by the test.
QByteArray Pedido(int Sessao, const QByteArray& Metodo, const QByteArray& Chave, const QByteArray& Parametros) {
  return "<Integrador><Identificador><Valor>" + QByteArray::number(Sessao) +
         "</Valor></Identificador><Componente Nome=\"VFP-e\"><Metodo Nome=\"" + Metodo +
         "\"><Construtor><Parametros><Parametro><Nome>chaveAcessoValidador</Nome><Valor>" + Chave +
         "</Valor></Parametro></Parametros></Construtor><Parametros>" + Parametros +
         "</Parametros></Metodo></Componente></Integrador>";
}

// Gives each test its own folder, fake integrator and TSat, joined by the folder pair alone. The
// settings path and the settings singleton are global, so both are set up and undone around each
// test.
class SatVFPe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // Set before the singleton is dropped, so the next TConfigIni is made with this test's path in
    // place and no setting written by an earlier test is still in memory.
    ArquivoEmpresa = pasta.filePath(QStringLiteral("TARV Loja1.cfg"));
    TConfigIni::DeleteInstance();
    sat = std::make_unique<sattestevfpe::TSatVFPeTeste>();
    sat->DefinirChaveValidador(QStringLiteral("CHAVE-1"));
    // The requests carry this number under three spellings: Cnpj in the payment, cnpj in the
    // status query and CNPJ in the fiscal answer.
    sat->Componente().Config().emit_CNPJ = QStringLiteral("11111111000191");
    // Input and output are named from the integrator's side: the component writes requests where
    // the fake reads them and waits for answers where the fake writes them.
    sat->Integrador().SetPastaInput(falso.PastaInput());
    sat->Integrador().SetPastaOutput(falso.PastaOutput());
  }
  void TearDown() override {
    // The component goes first, while the settings and the company path it was made with still
    // exist.
    sat.reset();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
  }
  // Answers every request with the envelope of its session, the code and the body.
  void Responder(const QByteArray& Codigo, const QByteArray& Valor, const QByteArray& Corpo = QByteArray()) {
    // The capture is by copy because the function runs later, on the fake's thread, when the
    // arguments of this call are gone. Echoing p.Sessao ties each answer to the request being
    // answered.
    falso.Responder([=](const TIntegradorFalso::TPedido& p) {
      return TIntegradorFalso::Envelope(p.Sessao, Codigo, Valor, Corpo);
    });
  }
  // With no request received it gives an empty array, so a comparison fails with a readable
  // difference instead of reading back() of an empty list.
  QByteArray UltimoPedido() const {
    const auto p = falso.Pedidos();
    return p.empty() ? QByteArray() : p.back().Conteudo;
  }
  // The session number is taken from the request itself, since the tests don't fix it; they
  // compare everything around it. Call it after the operation, or it gives the previous session (0
  // if there was none).
  int UltimaSessao() const {
    const auto p = falso.Pedidos();
    return p.empty() ? 0 : p.back().Sessao;
  }

  QTemporaryDir pasta;
  TIntegradorFalso falso;
  // A pointer, so that SetUp can build the object after the settings path is in place and TearDown
  // can destroy it before that path is cleared.
  std::unique_ptr<sattestevfpe::TSatVFPeTeste> sat;
};

TEST_F(SatVFPe, EnviarPagamentoComOsValoresFixosEAChaveDaVirgulaComoConfiguracao) {
  Responder("AP", "ok", "<IDPagamento>555</IDPagamento><Mensagem>Pagamento enviado com sucesso</Mensagem>");
  // Parameters that the operation adds by itself: no argument of the calls below supplies them.
  const QByteArray fixos = P("HabilitarMultiplosPagamentos", "true") + P("HabilitarControleAntiFraude", "false") +
                           P("CodigoMoeda", "BRL") + P("EmitirCupomNFCE", "false") + P("OrigemPagamento", "Mesa 999");
  // UltimaSessao is read when the lambda runs, so it has to be called after the send it describes.
  auto pedido = [&](const QByteArray& chave, const QByteArray& total) {
    return Pedido(UltimaSessao(), "EnviarPagamento", chave,
                  P("ChaveRequisicao", "REQ") + P("Estabelecimento", "00000001") + P("SerialPos", "SER") +
                      P("Cnpj", "11111111000191") + P("IcmsBase", "10.50") + P("ValorTotalVenda", total) + fixos);
  };
  QString msg;
  // Raw currency counts ten-thousandths: 105000 is 10.50. Both amounts are equal here, so the
  // request shows their format but not which argument feeds which parameter.
  EXPECT_TRUE(sat->EnviarPagamento(QStringLiteral("REQ"), QStringLiteral("SER"), QStringLiteral("00000001"),
                                   Currency::FromRaw(105000), Currency::FromRaw(105000), msg));
  EXPECT_EQ(QStringLiteral("Pagamento enviado com sucesso"), msg);
  EXPECT_EQ(QStringLiteral("555"), sat->GetRespVPFE().IdPagamento);
  EXPECT_EQ(msg, sat->GetRespVPFE().MensagemRetorno);
  EXPECT_EQ(pedido("CHAVE-1", "10.50"), UltimoPedido());

  // The validator key known to take the comma, by default and as the setting names it.
  const QString virgula = QString::fromLatin1(kChaveValidadorValorComVirgula);
  // Each row is key, setting and expected total. The order matters: a setting once written stays
  // for the rows after it, so the two that rely on the default come first. The last row shows that
  // the setting replaces the default key instead of adding to it. Only ValorTotalVenda changes
  // form, to "10,5" without the final zero; IcmsBase stays "10.50" in every row.
  for (const auto& [chave, ajuste, total] :
       {std::tuple{virgula, QString(), QByteArray("10,5")},
        std::tuple{QStringLiteral("CHAVE-1"), QString(), QByteArray("10.50")},
        std::tuple{QStringLiteral("CHAVE-1"), QStringLiteral("CHAVE-1"), QByteArray("10,5")},
        std::tuple{virgula, QStringLiteral("CHAVE-1"), QByteArray("10.50")}}) {
    SCOPED_TRACE(chave.toStdString() + " / " + ajuste.toStdString());
    if (!ajuste.isEmpty())
      TConfigIni::GetInstance()->GravarValor(QStringLiteral("sat"), QStringLiteral("VFPe_ChaveValorComVirgula"), ajuste);
    sat->DefinirChaveValidador(chave);
    EXPECT_TRUE(sat->EnviarPagamento(QStringLiteral("REQ"), QStringLiteral("SER"), QStringLiteral("00000001"),
                                     Currency::FromRaw(105000), Currency::FromRaw(105000), msg));
    EXPECT_EQ(pedido(chave.toLatin1(), total), UltimoPedido());
  }
}

TEST_F(SatVFPe, VerificarStatusPreencheOsDadosDoCartao) {
  const QByteArray corpo =
      "<CodigoAutorizacao>%1</CodigoAutorizacao><Bin>543210</Bin><DonoCartao>MARIA</DonoCartao>"
      "<DataExpiracao>01/29</DataExpiracao><InstituicaoFinanceira>REDE</InstituicaoFinanceira><Parcelas>3</Parcelas>"
      "<UltimosQuatroDigitos>42</UltimosQuatroDigitos><CodigoPagamento>9876</CodigoPagamento>"
      "<ValorPagamento>10.5</ValorPagamento><idFila>777</idFila><Tipo>Mastercard Gold</Tipo>";
  // A leftover value: the scripted body has no IDPagamento, so the empty first field expected
  // below proves that the old data is cleared before the answer is read.
  sat->GetRespVPFE().IdPagamento = QStringLiteral("antigo");
  Responder("AP", "", QByteArray(corpo).replace("%1", "AUT-9"));
  QString msg;
  EXPECT_TRUE(sat->VerificarStatusValidador(QStringLiteral("777"), msg));
  EXPECT_EQ(QStringLiteral("AUT-9"), msg);
  EXPECT_EQ(Pedido(UltimaSessao(), "VerificarStatusValidador", "CHAVE-1", P("idFila", "777") + P("cnpj", "11111111000191")),
            UltimoPedido());
  const TRespVPFE& r = sat->GetRespVPFE();
  // Three values are derived: "42" is padded to "0042", "Mastercard Gold" becomes brand code 2,
  // and the authorization code is repeated as the return message.
  EXPECT_EQ(QStringLiteral("|543210|MARIA|01/29|REDE|0042|9876|2|AUT-9|AUT-9"),
            QStringList({r.IdPagamento, r.BinCartao, r.DonoCartao, r.DataExpiracao, r.InstituicaoFinanceira,
                         r.UltimosQuatroDigitos, r.CodigoPagamento, r.TipoPagamento, r.CodigoAutorizacao,
                         r.MensagemRetorno})
                .join(QLatin1Char('|')));
  EXPECT_EQ(3, r.NumParcelas);
  EXPECT_EQ(Currency::FromRaw(105000), r.ValorPagamento);

  // Still queued at the validator: false, the data filled all the same.
  Responder("AP", "", QByteArray(corpo).replace("%1", "queue item 777 pending"));
  // Only the authorization text differs from the successful answer, the code being "AP" in both,
  // so it is this text that turns the result to false.
  EXPECT_FALSE(sat->VerificarStatusValidador(QStringLiteral("777"), msg));
  EXPECT_EQ(QStringLiteral("queue item 777 pending"), sat->GetRespVPFE().CodigoAutorizacao);
  EXPECT_EQ(QStringLiteral("543210"), sat->GetRespVPFE().BinCartao);

  // An id that is not a number: nothing is sent, the last data stays.
  const size_t enviados = falso.Pedidos().size();
  EXPECT_FALSE(sat->VerificarStatusValidador(QStringLiteral("12A"), msg));
  EXPECT_TRUE(msg.startsWith(QLatin1String("Erro verificar status.\r"))) << msg.toStdString();
  // Something must follow the fixed prefix, but its wording is left open.
  EXPECT_GT(msg.size(), QStringLiteral("Erro verificar status.\r").size());
  EXPECT_EQ(enviados, falso.Pedidos().size());
  EXPECT_EQ(QStringLiteral("543210"), sat->GetRespVPFE().BinCartao);
}

TEST_F(SatVFPe, EnviarStatusERespostaFiscal) {
  Responder("AP", "Status recebido");
  QString msg;
  EXPECT_FALSE(sat->EnviarStatusValidador(QStringLiteral("777"), QStringLiteral("AUT"), QStringLiteral("543210"),
                                          QStringLiteral("MARIA"), QStringLiteral("01/29"), QStringLiteral("REDE"),
                                          QStringLiteral("x"), QStringLiteral("9876"), Currency::FromRaw(123456),
                                          QStringLiteral("ELO"), QStringLiteral("42"), msg));
  EXPECT_TRUE(msg.startsWith(QLatin1String("Erro enviar status.\r")));  // instalments "x" is no integer

  EXPECT_TRUE(sat->EnviarStatusValidador(QStringLiteral("777"), QStringLiteral("AUT"), QStringLiteral("543210"),
                                         QStringLiteral("MARIA"), QStringLiteral("01/29"), QStringLiteral("REDE"),
                                         QStringLiteral("2"), QStringLiteral("9876"), Currency::FromRaw(123456),
                                         QStringLiteral("ELO"), QStringLiteral("42"), msg));
  EXPECT_EQ(QStringLiteral("Status recebido"), msg);
  // The amount is rounded to two places: 123456 raw is 12.3456 and travels as "12.35". The digits
  // "42" go out unpadded.
  EXPECT_EQ(Pedido(UltimaSessao(), "EnviarStatusPagamento", "CHAVE-1",
                   P("CodigoAutorizacao", "AUT") + P("Bin", "543210") + P("DonoCartao", "MARIA") +
                       P("DataExpiracao", "01/29") + P("InstituicaoFinanceira", "REDE") + P("Parcelas", "2") +
                       P("CodigoPagamento", "9876") + P("ValorPagamento", "12.35") + P("idFila", "777") +
                       P("Tipo", "ELO") + P("UltimosQuatroDigitos", "42")),
            UltimoPedido());
  const TRespVPFE& r = sat->GetRespVPFE();
  // Here the data comes from the arguments, not from an answer: the queue id becomes IdPagamento,
  // and type and digits stay as given, without the brand code and padding of the status query.
  EXPECT_EQ(QStringLiteral("777|ELO|42|Status recebido"),
            QStringList({r.IdPagamento, r.TipoPagamento, r.UltimosQuatroDigitos, r.MensagemRetorno})
                .join(QLatin1Char('|')));
  EXPECT_EQ(2, r.NumParcelas);

  // The fiscal answer: the receipt text in a CDATA section even when empty; RespVPFE untouched.
  Responder("EE", "Pagamento nao localizado");
  EXPECT_FALSE(sat->RespostaFiscal(QStringLiteral("777"), QStringLiteral("CFe351"), QStringLiteral("001234"),
                                   QStringLiteral("AUT"), QStringLiteral("6"), QStringLiteral("CIELO"), QString(),
                                   QStringLiteral("42"), msg));
  EXPECT_EQ(QStringLiteral("Pagamento nao localizado"), msg);
  // The CDATA section travels as escaped text, so its own markup appears as entities inside the
  // parameter's value.
  EXPECT_EQ(Pedido(UltimaSessao(), "RespostaFiscal", "CHAVE-1",
                   P("idFila", "777") + P("ChaveAcesso", "CFe351") + P("Nsu", "001234") +
                       P("NumerodeAprovacao", "AUT") + P("Bandeira", "6") + P("Adquirente", "CIELO") +
                       P("CNPJ", "11111111000191") + P("ImpressaoFiscal", "&lt;![CDATA[]]&gt;") +
                       P("NumeroDocumento", "42")),
            UltimoPedido());
  // Still the message of the earlier status call, although msg already carries the refusal.
  EXPECT_EQ(QStringLiteral("Status recebido"), sat->GetRespVPFE().MensagemRetorno);
  Responder("AP", "Resposta fiscal recebida");
  // Same arguments as before; only the answer's code changes, from "EE" to "AP", and with it the
  // result.
  EXPECT_TRUE(sat->RespostaFiscal(QStringLiteral("777"), QStringLiteral("CFe351"), QStringLiteral("001234"),
                                  QStringLiteral("AUT"), QStringLiteral("6"), QStringLiteral("CIELO"), QString(),
                                  QStringLiteral("42"), msg));
  EXPECT_EQ(QStringLiteral("Resposta fiscal recebida"), msg);
}

TEST_F(SatVFPe, SemRespostaDoIntegrador) {
  // A clock made of one variable: sleeping moves it forward, so the timeout runs out at once in
  // real time. If Dormir left it still, a wait measured by Agora would not end.
  QDateTime agora(QDate(2024, 5, 10), QTime(10, 0));
  sat->Integrador().Relogio.Agora = [&] { return agora; };
  sat->Integrador().Relogio.Dormir = [&](int ms) { agora = agora.addMSecs(ms); };
  // A marker to show that a send without an answer leaves the previous data alone, unlike an
  // answered query, which clears it.
  sat->GetRespVPFE().BinCartao = QStringLiteral("antes");
  QString msg;
  EXPECT_FALSE(sat->EnviarPagamento(QStringLiteral("REQ"), QStringLiteral("SER"), QStringLiteral("1"), Currency(1),
                                    Currency(1), msg));
  EXPECT_EQ(QStringLiteral("Erro Enviar Pagamento.\rSem Resposta do Integrador"), msg);
  EXPECT_EQ(QStringLiteral("antes"), sat->GetRespVPFE().BinCartao);
}

TEST(SatCodigoBandeira, TipoDoValidadorViraCodigoDaBandeira) {
  // One digit from the table is kept (7, 1), while "0" and "12" fall to 99. Names are matched by a
  // part of the text and in any case: "maestro" gives 2, and "MASTER VISA" gives 1 because Visa
  // wins over Master. Unknown or empty text gives 99.
  for (const auto& [tipo, codigo] :
       {std::pair{"7", "7"}, std::pair{"1", "1"}, std::pair{"12", "99"}, std::pair{"0", "99"},
        std::pair{"Mastercard Gold", "2"}, std::pair{"MASTER VISA", "1"}, std::pair{"maestro", "2"},
        std::pair{"Elo Débito", "6"}, std::pair{"Hipercard", "7"}, std::pair{"BANRICOMPRAS", "99"},
        std::pair{"", "99"}}) {
    SCOPED_TRACE(tipo);
    EXPECT_EQ(QString::fromLatin1(codigo), TSat::CodigoBandeira(QString::fromUtf8(tipo)));
  }
}

}  // namespace
