// The VFP-e validator messages: requests byte for byte, answers read, and
// the exchange through a test thread that plays the integrator.
#include "sat/VOZaVFPe.h"

#include "sat/SATTeste.h"
#include "sat/fakes/IntegradorFalso.h"

#include <gtest/gtest.h>

using sattest::P;

namespace {

QByteArray Envelope(const QByteArray& Metodo, const QByteArray& Chave, const QByteArray& Parametros) {
  return "<Integrador><Identificador><Valor>4242</Valor></Identificador><Componente Nome=\"VFP-e\">"
         "<Metodo Nome=\"" +
         Metodo +
         "\"><Construtor><Parametros><Parametro><Nome>chaveAcessoValidador</Nome><Valor>" + Chave +
         "</Valor></Parametro></Parametros></Construtor><Parametros>" + Parametros +
         "</Parametros></Metodo></Componente></Integrador>";
}

TEnviarPagamento Pagamento(const QString& Chave) {
  TEnviarPagamento p;
  p.Identificador = 4242;
  p.ChaveAcessoValidador = Chave;
  p.ChaveRequisicao = QStringLiteral("REQ-1");
  p.Estabelecimento = QStringLiteral("00000001");
  p.SerialPOS = QStringLiteral("SER123");
  p.CNPJ = QStringLiteral("11111111000191");
  p.IcmsBase = Currency::FromRaw(105000);
  p.ValorTotalVenda = Currency::FromRaw(105000);
  p.HabilitarMultiplosPagamentos = true;
  p.HabilitarControleAntiFraude = false;
  p.CodigoMoeda = QStringLiteral("BRL");
  p.EmitirCupomNFCE = false;
  p.OrigemPagamento = QStringLiteral("Mesa & Água");
  return p;
}

QByteArray ParametrosPagamento(const QByteArray& Total) {
  return P("ChaveRequisicao", "REQ-1") + P("Estabelecimento", "00000001") + P("SerialPos", "SER123") +
         P("Cnpj", "11111111000191") + P("IcmsBase", "10.50") + P("ValorTotalVenda", Total) +
         P("HabilitarMultiplosPagamentos", "true") + P("HabilitarControleAntiFraude", "false") +
         P("CodigoMoeda", "BRL") + P("EmitirCupomNFCE", "false") + P("OrigemPagamento", "Mesa &amp; Agua");
}

TEST(VFPeRequisicao, EnviarPagamentoComPontoEComVirgulaPelaChaveDoValidador) {
  const QString chaveVirgula = QString::fromLatin1(kChaveValidadorValorComVirgula);
  EXPECT_EQ(Envelope("EnviarPagamento", "CHAVE-1", ParametrosPagamento("10.50")),
            Pagamento(QStringLiteral("CHAVE-1")).AsXMLString());
  EXPECT_EQ(Envelope("EnviarPagamento", chaveVirgula.toLatin1(), ParametrosPagamento("10,5")),
            Pagamento(chaveVirgula).AsXMLString());

  // The key is a setting: another key takes the comma, the built-in one then writes "10.50".
  TEnviarPagamento outra = Pagamento(QStringLiteral("CHAVE-1"));
  outra.ChaveValorComVirgula = QStringLiteral("CHAVE-1");
  EXPECT_EQ(Envelope("EnviarPagamento", "CHAVE-1", ParametrosPagamento("10,5")), outra.AsXMLString());
  TEnviarPagamento padrao = Pagamento(chaveVirgula);
  padrao.ChaveValorComVirgula = QStringLiteral("CHAVE-1");
  EXPECT_EQ(Envelope("EnviarPagamento", chaveVirgula.toLatin1(), ParametrosPagamento("10.50")),
            padrao.AsXMLString());
}

TEST(VFPeRequisicao, DemaisPedidos) {
  TVerificarStatusValidador v;
  v.Identificador = 4242;
  v.ChaveAcessoValidador = QStringLiteral("K");
  v.IDFila = 987;
  v.CNPJ = QStringLiteral("11111111000191");
  EXPECT_EQ(Envelope("VerificarStatusValidador", "K", P("idFila", "987") + P("cnpj", "11111111000191")),
            v.AsXMLString());

  TStatusPagamento s;
  s.Identificador = 4242;
  s.ChaveAcessoValidador = QStringLiteral("K");
  s.CodigoAutorizacao = QStringLiteral("AUT1");
  s.Bin = QStringLiteral("543210");
  s.DonoCartao = QStringLiteral("JOSE <SILVA>");
  s.DataExpiracao = QStringLiteral("12/30");
  s.InstituicaoFinanceira = QStringLiteral("REDE");
  s.Parcelas = 3;
  s.CodigoPagamento = QStringLiteral("77");
  s.ValorPagamento = Currency::FromRaw(12345);  // 1.2345
  s.IDFila = 987;
  s.Tipo = QStringLiteral("VISA");
  s.UltimosQuatroDigitos = 42;
  EXPECT_EQ(Envelope("EnviarStatusPagamento", "K",
                     P("CodigoAutorizacao", "AUT1") + P("Bin", "543210") + P("DonoCartao", "JOSE &lt;SILVA&gt;") +
                         P("DataExpiracao", "12/30") + P("InstituicaoFinanceira", "REDE") + P("Parcelas", "3") +
                         P("CodigoPagamento", "77") + P("ValorPagamento", "1.23") + P("idFila", "987") +
                         P("Tipo", "VISA") + P("UltimosQuatroDigitos", "42")),
            s.AsXMLString());
  s.Clear();
  EXPECT_TRUE(s.DonoCartao.isEmpty());
  EXPECT_EQ(0, s.UltimosQuatroDigitos);
  EXPECT_EQ(Currency(), s.ValorPagamento);

  TRespostaFiscal r;
  r.Identificador = 4242;
  r.ChaveAcessoValidador = QStringLiteral("K");
  r.IDFila = 987;
  r.ChaveAcesso = QStringLiteral("CFe35150811111111111111591234567890001384369400");
  r.Nsu = QStringLiteral("001234");
  r.NumerodeAprovacao = QStringLiteral("AP9");
  r.Bandeira = QStringLiteral("6");
  r.Adquirente = QStringLiteral("CIELO");
  r.CNPJ = QStringLiteral("11111111000191");
  r.ImpressaoFiscal = QStringLiteral("<![CDATA[]]>");
  r.NumeroDocumento = QStringLiteral("123");
  EXPECT_EQ(Envelope("RespostaFiscal", "K",
                     P("idFila", "987") + P("ChaveAcesso", "CFe35150811111111111111591234567890001384369400") +
                         P("Nsu", "001234") + P("NumerodeAprovacao", "AP9") + P("Bandeira", "6") +
                         P("Adquirente", "CIELO") + P("CNPJ", "11111111000191") +
                         P("ImpressaoFiscal", "&lt;![CDATA[]]&gt;") + P("NumeroDocumento", "123")),
            r.AsXMLString());
}

TEST(VFPeRequisicao, PagamentoLidoDeVoltaEClearGuardaOsDemaisCampos) {
  TEnviarPagamento p;
  p.SetAsXMLString(
      "<x><identificador>77</identificador><chaveAcessoValidador>K</chaveAcessoValidador>"
      "<chaveRequisicao>R</chaveRequisicao><Estabelecimento>E</Estabelecimento><CNPJ>C</CNPJ>"
      "<SerialPOS>S</SerialPOS><IcmsBase>1.25</IcmsBase><ValorTotalVenda>2.50</ValorTotalVenda></x>");
  EXPECT_EQ(77, p.Identificador);
  EXPECT_EQ(QStringLiteral("K|R|E|C|S"),
            QStringList({p.ChaveAcessoValidador, p.ChaveRequisicao, p.Estabelecimento, p.CNPJ, p.SerialPOS})
                .join(QLatin1Char('|')));
  EXPECT_EQ(Currency::FromRaw(12500), p.IcmsBase);
  EXPECT_EQ(Currency::FromRaw(25000), p.ValorTotalVenda);

  p.CodigoMoeda = QStringLiteral("BRL");
  p.HabilitarMultiplosPagamentos = true;
  p.Clear();
  EXPECT_EQ(0, p.Identificador);
  EXPECT_TRUE(p.CNPJ.isEmpty());
  EXPECT_EQ(Currency(), p.ValorTotalVenda);
  EXPECT_EQ(QStringLiteral("BRL"), p.CodigoMoeda);
  EXPECT_TRUE(p.HabilitarMultiplosPagamentos);
}

TEST(VFPeResposta, ModelosLidos) {
  TRespostaPagamento p;
  p.SetXML(QString::fromLatin1(testsupport::TIntegradorFalso::Envelope(
      11, "AP", "ok",
      "<Resposta><IDPagamento>555</IDPagamento><Mensagem>Pagamento enviado com sucesso</Mensagem>"
      "<StatusPagamento>Enviado</StatusPagamento><RETORNO>x</RETORNO></Resposta>")));
  EXPECT_EQ(11, p.IntegradorResposta.Identificador);
  EXPECT_EQ(QStringLiteral("AP"), p.IntegradorResposta.Codigo);
  EXPECT_EQ(555, p.IDPagamento);
  EXPECT_EQ(QStringLiteral("Pagamento enviado com sucesso"), p.Mensagem);
  EXPECT_EQ(QStringLiteral("Enviado"), p.StatusPagamento);
  EXPECT_EQ(QStringLiteral("x"), p.Retorno);  // "RETORNO" read as "retorno"

  TRespostaVerificarStatusValidador v;
  v.SetXML(QString::fromLatin1(testsupport::TIntegradorFalso::Envelope(
      12, "AP", "",
      "<CodigoAutorizacao>A1</CodigoAutorizacao><Bin>543210</Bin><DonoCartao>MARIA</DonoCartao>"
      "<DataExpiracao>01/29</DataExpiracao><InstituicaoFinanceira>REDE</InstituicaoFinanceira>"
      "<Parcelas>2</Parcelas><UltimosQuatroDigitos>42</UltimosQuatroDigitos><CodigoPagamento>9</CodigoPagamento>"
      "<ValorPagamento>10.5</ValorPagamento><idFila>33</idFila><Tipo>ELO</Tipo>")));
  EXPECT_EQ(QStringLiteral("A1|543210|MARIA|01/29|REDE|9|ELO"),
            QStringList({v.CodigoAutorizacao, v.Bin, v.DonoCartao, v.DataExpiracao, v.InstituicaoFinanceira,
                         v.CodigoPagamento, v.Tipo})
                .join(QLatin1Char('|')));
  EXPECT_EQ(2, v.Parcelas);
  EXPECT_EQ(42, v.UltimosQuatroDigitos);
  EXPECT_EQ(33, v.IDFila);
  EXPECT_EQ(Currency::FromRaw(105000), v.ValorPagamento);
  EXPECT_TRUE(v.Retorno.isEmpty());

  // Plain text without "retorno" or "Integrador": kept whole; otherwise "retorno" is read.
  for (const auto& [texto, esperado] :
       {std::pair{QStringLiteral("Erro interno do validador"), QStringLiteral("Erro interno do validador")},
        std::pair{QStringLiteral("<x><Retorno>R1</Retorno></x>"), QStringLiteral("R1")},
        std::pair{QStringLiteral("<Integrador><y/></Integrador>"), QString()}}) {
    SCOPED_TRACE(texto.toStdString());
    TRespostaStatusPagamento s;
    s.SetXML(texto);
    EXPECT_EQ(esperado, s.Retorno);
    EXPECT_EQ(texto, s.XML());
    TRetornoRespostaFiscal f;
    f.SetXML(texto);
    EXPECT_EQ(esperado, f.IdRespostaFiscal);
  }
}

class VFPeIntegrador : public ::testing::Test {
 protected:
  void SetUp() override {
    integ.SetPastaInput(falso.PastaInput());
    integ.SetPastaOutput(falso.PastaOutput());
    integ.OnGetNumeroSessao = [](int& n) { n = 4242; };
    integ.OnGravarLog = [this](const QString& l, bool& t) {
      log << l;
      t = true;
    };
  }
  testsupport::TIntegradorFalso falso;
  TVOZaIntegrador integ;
  TVOZaIntegradorVFPe vfpe{integ};
  QStringList log;
};

TEST_F(VFPeIntegrador, PedidoComASessaoNoArquivoEResposta) {
  falso.Responder([](const testsupport::TIntegradorFalso::TPedido& p) {
    return testsupport::TIntegradorFalso::Envelope(p.Sessao, "AP", "Processado",
                                                   "<IDPagamento>555</IDPagamento><Mensagem>ok</Mensagem>");
  });
  TEnviarPagamento p = Pagamento(QStringLiteral("SEGREDO-VALIDADOR"));
  p.Identificador = 0;
  const auto r = vfpe.EnviarPagamento(p);
  ASSERT_TRUE(r);
  EXPECT_EQ(4242, p.Identificador);
  EXPECT_EQ(555, r->IDPagamento);
  EXPECT_EQ(QStringLiteral("AP"), r->IntegradorResposta.Codigo);
  EXPECT_EQ(QStringLiteral("Processado"), r->IntegradorResposta.Valor);

  const auto pedidos = falso.Pedidos();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_EQ(QStringLiteral("enviarpagamento-4242.xml"), pedidos[0].Arquivo);
  EXPECT_EQ(Envelope("EnviarPagamento", "SEGREDO-VALIDADOR", ParametrosPagamento("10.50")), pedidos[0].Conteudo);
  const QString todoLog = log.join(QLatin1Char('\n'));
  EXPECT_FALSE(todoLog.contains(QLatin1String("SEGREDO-VALIDADOR")));
  EXPECT_TRUE(todoLog.contains(QLatin1String("EnviarPagamento( <Integrador>")));
  EXPECT_TRUE(QDir(falso.PastaOutput()).isEmpty());
}

TEST_F(VFPeIntegrador, OsQuatroMetodosENomesDeArquivo) {
  falso.Responder([](const testsupport::TIntegradorFalso::TPedido& p) {
    return testsupport::TIntegradorFalso::Envelope(p.Sessao, "AP", "V", "<retorno>R</retorno>");
  });
  TVerificarStatusValidador v;
  EXPECT_EQ(QStringLiteral("AP"), vfpe.VerificarStatusValidador(v)->IntegradorResposta.Codigo);
  TStatusPagamento s;
  EXPECT_EQ(QStringLiteral("R"), vfpe.EnviarStatusPagamento(s)->Retorno);
  TRespostaFiscal f;
  EXPECT_EQ(QStringLiteral("R"), vfpe.RespostaFiscal(f)->IdRespostaFiscal);
  const auto pedidos = falso.Pedidos();
  ASSERT_EQ(3u, pedidos.size());
  EXPECT_EQ(QStringLiteral("verificarstatusvalidador-4242.xml"), pedidos[0].Arquivo);
  EXPECT_EQ(QStringLiteral("enviarstatuspagamento-4242.xml"), pedidos[1].Arquivo);
  EXPECT_EQ(QStringLiteral("respostafiscal-4242.xml"), pedidos[2].Arquivo);
  for (const auto& p : pedidos) EXPECT_EQ(4242, p.Sessao);
}

TEST_F(VFPeIntegrador, SemRespostaOErroDaTrocaSobe) {
  // Nobody answers; the clock runs in the sleeps.
  QDateTime agora(QDate(2024, 5, 10), QTime(10, 0));
  integ.Relogio.Agora = [&] { return agora; };
  integ.Relogio.Dormir = [&](int ms) { agora = agora.addMSecs(ms); };
  TVerificarStatusValidador v;
  EXPECT_THROW(vfpe.VerificarStatusValidador(v), EComandoIntegradorException);
  EXPECT_TRUE(integ.ErroTimeout());
}

}  // namespace
