/*
 * Checks what the driver reads from the printer's registers and which commands its document
 * methods send, using a simulated printer. Tests set the simulator's state through sim.Com,
 * activate the driver, call it, and compare the recorded command texts. Reading the record also
 * empties it, so each comparison covers what was sent since the last one. Values that the driver
 * reads at activation, such as the protocol version, must be set before Ativar.
 */
#include "ecf/voza/drivers/SwedaSTXTeste.h"
#include "testsupport/MensagemErro.h"

using testsupport::FalhaSimulada;
using testsupport::MensagemErro;

namespace {

class RegistrosSweda : public swedateste::ImpressoraSwedaSTX {
 protected:
  // Replaces the raw answer of one register. For those read at activation it has to run before
  // Ativar, which is why tests deactivate first.
  void Registro(const char* Nome, const QByteArray& Dados) {
    sim.Com([&](auto& e) { e.Registradores[QLatin1String(Nome)] = Dados; });
  }
};

// Operacoes empties the same record as Comandos, so the queries it filters out are gone as well
// and cannot be checked afterwards.
class OperacoesSweda : public RegistrosSweda {
 protected:
  // The commands received, without the queries (registers and end-of-print polls).
  QStringList Operacoes() {
    QStringList r;
    for (const QString& c : Comandos())
      if (!c.startsWith(QLatin1String("34"))) r << c;
    return r;
  }
};

}  // namespace

// Covers both sides of the cache: the coupon number is asked for once and then reused, while the
// clock is queried on each call.
TEST_F(RegistrosSweda, CacheDuraAteOProximoComando) {
  Ativar();
  sim.Com([](auto& e) { e.COO = 41; });
  EXPECT_EQ(QStringLiteral("000041"), D().NumCupom());
  EXPECT_EQ(QStringLiteral("000041"), D().NumCupom());
  EXPECT_EQ(QStringList{"34|A4"}, Comandos());
  D().DataHora();
  D().DataHora();
  EXPECT_EQ((QStringList{"34|I8", "34|I8"}), Comandos());

  sim.Com([](auto& e) { e.COO = 42; });
  // The printer already stands at 42, yet the cached 41 is returned. The clock queries in between
  // did not drop it; the sale below does.
  EXPECT_EQ(QStringLiteral("000041"), D().NumCupom());
  D().VendeItem(QStringLiteral("1"), QStringLiteral("ARROZ"), QStringLiteral("T01"), 1, 2.5, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), 0);
  // Throws away the commands of the sale, so that the last check sees just the fresh query.
  Comandos();
  EXPECT_EQ(QStringLiteral("000042"), D().NumCupom());
  EXPECT_EQ(QStringList{"34|A4"}, Comandos());
}

TEST_F(RegistrosSweda, AtivacaoLeVersaoDecimaisEColunas) {
  Ativar();
  EXPECT_EQ(QStringLiteral("E"), D().VerProtocolo());
  // 576 divided by a character width of 12 gives 48 columns.
  EXPECT_EQ(48, D().Colunas());  // R2: "A", width 12, line 576
  EXPECT_EQ(2, D().DecimaisPreco());  // H2 "SN"
  EXPECT_EQ(3, D().DecimaisQtd());
  ecf.Desativar();

  // An R2 that cannot be read leads to 56 columns, and "SS" in H2, where "SN" stood before, gives
  // three price decimals instead of two.
  Registro("R2", "quebrado");
  Registro("H2", "000010001SS S");
  Ativar();
  EXPECT_EQ(56, D().Colunas());
  EXPECT_EQ(3, D().DecimaisPreco());
  ecf.Desativar();

  // With a blank I1 the activation itself must fail and leave the driver inactive.
  Registro("I1", QByteArray(81, ' '));
  EXPECT_THROW(ecf.Ativar(), EVURaDORNaoInicializado);
  EXPECT_FALSE(ecf.Ativo());
}

TEST_F(RegistrosSweda, TotalizadoresNaoTributadosDoH8) {
  const struct {
    QByteArray H8;
    QStringList Indices;
  } kCasos[] = {{"311000", {"F1", "F2", "F3", "I1", "N1"}},
                {"", {"F1", "I1", "N1"}},
                {"111101", {"F1", "I1", "N1", "FS1", "NS1"}}};
  for (const auto& c : kCasos) {
    Registro("H8", c.H8);
    Ativar();
    D().CarregaTotalizadoresNaoTributados();
    QStringList r;
    for (const auto& t : D().TotalizadoresNaoTributados()) r << t.Indice;
    EXPECT_EQ(c.Indices, r) << c.H8.constData();
    ecf.Desativar();
  }
}

TEST_F(RegistrosSweda, ContadoresTabelasEAliquotas) {
  sim.Com([](auto& e) { e.CRZ = 12; });
  Ativar();
  EXPECT_EQ(QStringLiteral("0012"), D().NumCRZ());
  EXPECT_EQ(QStringLiteral("3681"), D().NumReducoesZRestantes());
  EXPECT_EQ(QStringLiteral("SIM0000000000001"), D().NumSerie());

  D().CarregaAliquotas();
  QStringList r;
  for (const auto& a : D().Aliquotas()) r << a.Indice + QLatin1Char('=') + QString::number(a.Aliquota);
  EXPECT_EQ((QStringList{"T01=18", "T02=7", "S01=5"}), r);
  // Three spellings lead to the same rate, and the lookup rewrites the text it was given to the
  // full form T02.
  for (const char* texto : {"T2", "t02", "TT02"}) {
    QString codigo = QLatin1String(texto);
    const TVURaDORAliquota* a = D().AchaICMSAliquota(codigo);
    // Must be an ASSERT, since the next line dereferences the pointer; the size checks below
    // protect the indexing in the same way.
    ASSERT_NE(nullptr, a) << texto;
    EXPECT_EQ(7, a->Aliquota) << texto;
    EXPECT_EQ(QStringLiteral("T02"), codigo) << texto;
  }

  D().CarregaFormasPagamento();
  ASSERT_EQ(2, D().FormasPagamento().size());
  EXPECT_EQ(QStringLiteral("Cartao"), D().FormasPagamento()[1].Descricao.trimmed());
  EXPECT_TRUE(D().FormasPagamento()[1].PermiteVinculado);
  EXPECT_FALSE(D().FormasPagamento()[0].PermiteVinculado);
  D().CarregaRelatoriosGerenciais();
  ASSERT_EQ(2, D().RelatoriosGerenciais().size());
  EXPECT_EQ(3, D().RelatoriosGerenciais()[1].Contador);
  D().CarregaComprovantesNaoFiscais();
  ASSERT_EQ(2, D().ComprovantesNaoFiscais().size());
  EXPECT_EQ(QStringLiteral("Suprimento"), D().ComprovantesNaoFiscais()[1].Descricao.trimmed());
}

// The document changes while the driver stays active, so each expected state also proves that
// Estado asks again and does not reuse an earlier answer.
TEST_F(RegistrosSweda, EstadoPelasLetras) {
  Ativar();
  const struct {
    testsupport::DocumentoSimulado Doc;
    TVURaDOREstado Estado;
  } kCasos[] = {{testsupport::DocumentoSimulado::Nenhum, estLivre},
                {testsupport::DocumentoSimulado::Cupom, estVenda},
                {testsupport::DocumentoSimulado::Pagamento, estPagamento},
                {testsupport::DocumentoSimulado::NaoFiscal, estNaoFiscal},
                {testsupport::DocumentoSimulado::Relatorio, estRelatorio}};
  for (const auto& c : kCasos) {
    sim.Com([&](auto& e) { e.Aberto = c.Doc; });
    EXPECT_EQ(c.Estado, D().Estado());
  }
  // With no document open but the day closed, the state must be estRequerZ and not estLivre.
  sim.Com([](auto& e) {
    e.Aberto = testsupport::DocumentoSimulado::Nenhum;
    e.DiaFechado = true;
  });
  EXPECT_EQ(estRequerZ, D().Estado());
}

TEST_F(RegistrosSweda, DadosDaUltimaReducaoPorRotulos) {
  // The positions count from the 17th byte of the answer block: its 9 bytes of
  // frame and code, then 7 of the data's own heading.
  QByteArray t(7 + 400, ' ');
  // Converts a position counted from 1 into an index behind the 7-byte heading: 168 is written at
  // index 174.
  auto poe = [&t](int pos, const QByteArray& v) { t.replace(7 + pos - 1, v.size(), v); };
  poe(168, "0007");
  poe(172, "02/03/2026 23:10:00");
  poe(193, "000321");
  // These values are found by label, not by position, and their last two digits are decimals:
  // 1234567 after GT is 12345.67, 10000 after VB is 100, and the 1800 that ends the T1800 entry is
  // a total of 18.
  t += "GT   000000000001234567T1800000000000000001800VB   000000000000010000";
  sim.Com([&t](auto& e) { e.DadosUltimaReducaoZ = t; });
  Ativar();
  D().DadosUltimaReducaoZ();
  const TVURaDORDadosRZ& z = D().DadosReducaoZClass();
  EXPECT_EQ(7, z.CRZ);
  EXPECT_EQ(321, z.COO);
  EXPECT_EQ(QDateTime(QDate(2026, 3, 2), QTime(23, 10)), z.DataHoraEmissao);
  EXPECT_DOUBLE_EQ(12345.67, z.ValorGrandeTotal);
  EXPECT_DOUBLE_EQ(100, z.ValorVendaBruta);
  EXPECT_DOUBLE_EQ(0, z.DescontoICMS);  // label "DT" missing
  ASSERT_FALSE(z.TodasAliquotas().isEmpty());
  EXPECT_DOUBLE_EQ(18, z.TodasAliquotas()[0].Total);
}

// Follows one coupon from customer to closing. The customer is sent once, at the opening, so no
// second 12 may appear before the 07.
TEST_F(OperacoesSweda, CupomInteiroQuadroAQuadro) {
  Ativar();
  D().ArredondaItemMFD = true;
  D().Consumidor().AtribuiConsumidor(QStringLiteral("12345678909"), QStringLiteral("Fulano"), QStringLiteral("Rua A"));
  D().AbreCupom();
  D().VendeItem(QStringLiteral("789"), QStringLiteral("ARROZ 5KG"), QStringLiteral("T01"), 2, 10.5, 1,
                QStringLiteral("UN"), QStringLiteral("$"), QStringLiteral("D"), 0);
  // Uses the highest accepted quantity, a code that skips the rate table, and a zero adjustment,
  // which must send no command despite the type given.
  D().VendeItem(QStringLiteral("790"), QStringLiteral("LEITE"), QStringLiteral("F1"), 9999, 1, 0, QStringLiteral("LT"),
                QStringLiteral("%"), QStringLiteral("A"), 0);
  // Zero sends just 64; the call with -1.5 puts "55|1,50" in front of it.
  D().SubtotalizaCupom(0, {});
  D().SubtotalizaCupom(-1.5, {});
  D().EfetuaPagamento(QStringLiteral("01"), 50, "troco", false, 0);
  D().FechaCupom("Obrigado", 0);
  EXPECT_EQ((QStringList{"12|12345678909|Fulano|Rua A|0", "01", "02|2,000|789|10,50|UN|T18,00%|ARROZ 5KG|A", "04|1,00",
                         "02|9999,000|790|1,00|LT|F1|LEITE|A", "64", "55|1,50", "64", "06|01|50,00|troco",
                         "07|Obrigado"}),
            Operacoes());
  // Both refused sales must fail with their exact texts: the first is just above the limit, the
  // second names a rate the simulator does not have.
  EXPECT_EQ(QStringLiteral("Quantidade deve ser inferior a 9999."),
            MensagemErro([&] {
              D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("T01"), 9999.001, 1, 0,
                            QStringLiteral("UN"), QStringLiteral("$"), QStringLiteral("D"), 0);
            }));
  EXPECT_EQ(QStringLiteral("Aliquota não encontrada: T09"),
            MensagemErro([&] {
              D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("T09"), 1, 1, 0,
                            QStringLiteral("UN"), QStringLiteral("$"), QStringLiteral("D"), 0);
            }));
}

TEST_F(OperacoesSweda, VersaoDoProtocoloMudaItemECorte) {
  // The version is read at activation, so it is set beforehand, and the driver is deactivated
  // before the switch to 'E'.
  proto->VersaoProtocolo = 'D';
  Ativar();
  D().ArredondaItemMFD = true;
  D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("T02"), 1, 1, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), 0);
  D().CortaPapel(true);
  // The sale itself turned the flag off, because version D has no rounding field; the item
  // therefore ends at its description.
  EXPECT_FALSE(D().ArredondaItemMFD);
  EXPECT_EQ((QStringList{"02|1,000|1|1,00|UN|T07,00%|X", "62"}), Operacoes());
  ecf.Desativar();

  proto->VersaoProtocolo = 'E';
  Ativar();
  D().ArredondaItemMFD = false;
  D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("S01"), 1, 1, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), 0);
  D().CortaPapel(true);
  D().CortaPapel(false);
  // With the flag off, version E still sends the field, as T. The rate of 5 shows the leading
  // zero, and the two cuts differ by |1 and |2.
  EXPECT_EQ((QStringList{"02|1,000|1|1,00|UN|S05,00%|X|T", "62|1", "62|2"}), Operacoes());
}

TEST_F(OperacoesSweda, RelatorioGerencialComCodigoDeBarras) {
  Ativar();
  // Index 0 is raised to 2, the first report this method can open.
  D().AbreRelatorioGerencial(0);
  EXPECT_EQ(QStringList{"43|Identificacao  "}, Operacoes());  // the description as the printer pads it, cut to 15
  const QByteArray barras = D().TraduzirTagBloco(QStringLiteral("<ean13>"), " 789 ");
  // The literal is split after \x02 because a hex escape takes in every hex digit that follows,
  // and "10" would become part of it.
  EXPECT_EQ(QByteArray("\x02" "10|C|000000000789|1|16|2|0|A|0\x03"), barras);
  D().LinhaRelatorioGerencial("ANTES\n" + barras + "DEPOIS\n", 0);
  // The bar code travels as its own command without the frame bytes, between the two pieces of
  // text.
  EXPECT_EQ((QStringList{"25|ANTES\n", "10|C|000000000789|1|16|2|0|A|0", "25|DEPOIS\n"}), Operacoes());
  EXPECT_EQ(QStringLiteral("Relatório Gerencial: 7 não foi cadastrado."),
            MensagemErro([&] { D().AbreRelatorioGerencial(7); }));
}

// The requested time is 600 seconds ahead of the simulated clock, and the command must carry 300.
TEST_F(OperacoesSweda, ReducaoZComRelogioLimitadoERepeticao) {
  Ativar();
  const QDateTime relogio = sim.Estado().Relogio;
  D().ReducaoZ(relogio.addSecs(600));
  EXPECT_EQ(QStringList{QStringLiteral("16|") + relogio.addSecs(300).toString(QStringLiteral("dd/MM/yyyy|HH:mm:ss"))},
            Operacoes());

  // "0058": the open document is cancelled and the reduction tried once more; a second refusal is the caller's.
  Armar(FalhaSimulada::Erro, 58, 1, "16");
  // An invalid date gives a bare 16. The cancel in the middle shows just 08, since no report is
  // open and Operacoes leaves out its register query.
  D().ReducaoZ(QDateTime());
  EXPECT_EQ((QStringList{"16", "08", "16"}), Operacoes());
  Armar(FalhaSimulada::Erro, 58, 2, "16", 2);
  EXPECT_TRUE(MensagemErro([&] { D().ReducaoZ(QDateTime()); }).endsWith(QStringLiteral("Erro (0058) Comando ou operação inválida!")));
}

TEST_F(OperacoesSweda, ChequePafEDemaisComandos) {
  Ativar();
  // "abc" is not a number, so the bank must come out as 001.
  D().ImprimeCheque(QStringLiteral("abc"), 12.3, QStringLiteral("Fulano"), QStringLiteral("Recife"),
                    QDateTime(QDate(2026, 3, 2), QTime()), QStringLiteral("obs"));
  D().IdentificaPAF(QStringLiteral("TarvPDV 1.0"), QStringLiteral("abc123"));
  D().ProgramaAliquota(18, QLatin1Char('T'), QString());
  D().AbreCupomVinculado(QString(), QStringLiteral("02"), QString(), 5);
  D().MudaHorarioVerao(true);
  D().LeituraMemoriaFiscal(1, 12, true);
  const QStringList c = Operacoes();
  // Stops the test if the count is wrong, as the lines below index into the list.
  ASSERT_EQ(6, c.size());
  EXPECT_EQ(QStringLiteral("14|001|12,30|") + QStringLiteral("Real").leftJustified(20) + QLatin1Char('|') +
                QStringLiteral("Reais").leftJustified(20) + QLatin1Char('|') + QStringLiteral("Fulano").leftJustified(80) +
                QLatin1Char('|') + QStringLiteral("Recife").leftJustified(30) + QStringLiteral("|02/03/2026|N|N|obs"),
            c[0]);
  // Both texts are padded to the 48 columns of this printer and joined without a separator.
  EXPECT_EQ(QStringLiteral("39|D|") + QStringLiteral("abc123").leftJustified(48) +
                QStringLiteral("TarvPDV 1.0").leftJustified(48),
            c[1]);
  EXPECT_EQ((QStringList{"32|T18,00", "50|02|5,00", "35|S", "17|1|12|S"}), c.mid(2));
}

TEST_F(OperacoesSweda, LeituraXPelaSerialEmLinhas) {
  // The final line feed must not produce a third, empty line.
  sim.Com([](auto& e) { e.TextoLeitura = "LEITURA X\nCOO 000001\n"; });
  Ativar();
  QStringList linhas;
  D().LeituraXSerial(linhas);
  EXPECT_EQ((QStringList{"LEITURA X", "COO 000001"}), linhas);
  EXPECT_EQ(QStringList{"15|TXT|CPWIN"}, Comandos());
  // The reading is one command, and the driver answers it with three bytes 0x06, the ASCII
  // acknowledgement.
  EXPECT_EQ(QByteArray(3, '\x06'), Confirmacoes(3));
}
