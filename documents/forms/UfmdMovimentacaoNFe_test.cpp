// The movement form as the program registers it, on the program's schema:
// opening modes, the header checks with their messages and focus, saving
// with the line checks and the totals, the referenced documents, the nature
// of operation, the instalments and the lookups, with the clock fixed.

#include "documents/forms/UfmdMovimentacaoNFe.h"
#include "documents/forms/uFchNFReferenciada.h"
#include "documents/forms/TelasDocumentosTeste.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/ULivrosEscritos.h"
#include "documents/uBloMovimentacao.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/DataDigitada.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "testsupport/Teclado.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

// GoogleTest finds this overload by argument-dependent lookup, so it must sit in the global
// namespace, where QString lives, and not in the anonymous namespace below. With it a failed
// EXPECT_EQ shows the text in quotes; without it the library would fall back on its own generic
// way of printing the object.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using formsteste::Processar;

// Joins a list into one string, so that a single comparison checks the number of entries, their
// order and their text. An empty list gives "", which the tests compare with J(QStringList()) to
// say that no message or list appeared. A list holding one empty string gives the same result.
std::string J(const QStringList& l) { return l.join(QStringLiteral(" ; ")).toStdString(); }

// The moment every test starts from unless it sets its own clock. Many expected literals are
// derived from it: the default exit at 11:00, the exit limit of 17/03/2026, the emission floor of
// 01/01/2025 and the 70 days of the old emission date. Moving it means recalculating them.
const QDateTime kAgora(QDate(2026, 3, 10), QTime(10, 0, 0));

// An access key of the CNPJ with its check digit.
QString ChaveDe(const char* cnpj, const char* modelo, int serie, int numero) {
  // The parts must come to 43 digits before the check digit: 6 + 14 (cnpj) + 2 (modelo) + 3
  // (serie) + 9 (numero) + 9. The padding gives a fixed width only for a series up to 999 and a
  // number up to 999999999; a cnpj with punctuation would also break the length.
  QString k = QStringLiteral("352603") + QLatin1String(cnpj) + QLatin1String(modelo) +
              QString::number(serie).rightJustified(3, QLatin1Char('0')) +
              QString::number(numero).rightJustified(9, QLatin1Char('0')) + QStringLiteral("112345678");
  // Modulo 11 from the right: the weights run 2, 3 ... 9 and start again at 2. The key ends in
  // 678, so the sum begins 8 x 2 + 7 x 3 + 6 x 4 = 61.
  int soma = 0, peso = 2;
  for (int i = k.size() - 1; i >= 0; --i) {
    soma += k.at(i).digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  // The check digit is 11 minus the remainder, so a remainder of 4 gives 7. Remainders 0 and 1
  // would give 11 and 10, two digits that make the key 45 long, and are replaced by 0.
  const int r = soma % 11;
  return k + QString::number(r < 2 ? 0 : 11 - r);
}

// Fixture shared by all the tests. Preparar stores the reference rows, Movimento and Item add a
// movement and its lines, and AbrirMovimento puts the data module's shared query on that movement
// before it opens the form. Message boxes are read and answered through hook, lookup lists through
// listas and escolher. A test that opens several forms in a loop has to release the query, close
// the window and delete the row itself before the next pass reuses id 100.
class TelaMovimentacao : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    // The tables are emptied in a list order that does not follow their references, so the foreign
    // key checks are off for the deletes. They are on again before the inserts, which therefore go
    // from parent to child: cities before people, natures before CFOPs, CFOPs before taxes.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"impostos", "cfops", "nat_op", "aidfs", "itens", "notas_referenciadas", "movimentacao",
                          "contas", "pessoas", "cidades", "produtos", "caixas", "tipo_pg", "contas_caixa"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // One city in the company's own state, one in another state and one under 'EX'. These are the
    // three situations that the choice of CFOP and the import and export tabs tell apart.
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO'), "
        "('3304557', 'RJ', 'RIO DE JANEIRO'), ('9999999', 'EX', 'EXTERIOR')");
    // Nature 1 is for entries, 2 and 3 for exits. The text of nature 2 holds the marker
    // @dataAtual, which the form replaces with the day's date when the nature is confirmed; nature
    // 3 is the transfer.
    Sql("INSERT INTO nat_op (idNatOp, descricao, tipo, obs, alteraProduto, transferencia) VALUES "
        "(1, 'COMPRA', 'E', NULL, 'S', 'N'), (2, 'VENDA', 'S', 'Emitida em @dataAtual.', 'N', 'N'), "
        "(3, 'REMESSA', 'S', NULL, 'N', 'S')");
    // Nature 2 has three CFOPs that differ in the first digit, so the form has to choose among
    // them by the counterpart's state: 5102 for the same state, 6102 for another one, 7102 for
    // abroad. The other natures have one each.
    Sql("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('5102', 2, 'VENDA', 0), "
        "('6102', 2, 'VENDA FORA', 0), ('7102', 2, 'EXPORTACAO', 0), ('1102', 1, 'COMPRA', 0), "
        "('5949', 3, 'REMESSA', 0)");
    // The number of tax rows per CFOP matters: 5102 has one, which can be copied to a line, 6102
    // has two, which leave the line's taxes as they were, and 7102 has none. A second row for 5102
    // would change what the nature test expects.
    Sql("INSERT INTO impostos (codCfop, cstICMS, pICMS, cstPIS, pPIS, cstCOFINS, pCOFINS, cstIPI, pIPI) VALUES "
        "('5102', '00', 18, '01', 1.65, '01', 7.6, '53', 0), ('6102', '00', 12, '01', 1.65, '01', 7.6, '53', 0), "
        "('6102', '20', 7, '01', 1.65, '01', 7.6, '53', 0)");
    // One series for each kind of note. The tests compare these ids directly (1 for NF-e, 2 for
    // NFC-e, 3 for NFVC), so they must not be renumbered.
    Sql("INSERT INTO aidfs (idAidf, especie, serie, aidf, ultimoNumero) VALUES (1, 'NFE', '1', 'NFE', 10), "
        "(2, 'NFCE', '1', 'NFCE', 0), (3, 'NFVC', '1', 'AIDF-1', 0)");
    // Person 15 is both customer and supplier in the company's state, 16 a customer in another
    // state and 17 a carrier only. 15 and 17 share a CNPJ, so that number alone does not single
    // out one row of the table.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpFornecedor, tpTransportador, cpfCnpj, rgIe, "
        "codCidade, bairro, logradouro, numero, cep, tel, email, diaVencimento, placaVeiculo, ufVeiculo, rntc) VALUES "
        "(15, 'FORNECEDOR SP', 'J', 'S', 'S', 'N', '11.222.333/0001-81', '123', '3550308', 'CENTRO', 'RUA A', '10', "
        "'01001000', '1133334444', 'a@b.com.br', 0, NULL, NULL, NULL), "
        "(16, 'CLIENTE RJ', 'F', 'S', 'N', 'N', '529.982.247-25', NULL, '3304557', 'CENTRO', 'RUA B', '20', "
        "'20040002', NULL, NULL, 0, NULL, NULL, NULL), "
        "(17, 'TRANSPORTES', 'J', 'N', 'N', 'S', '11.222.333/0001-81', NULL, '3550308', 'VILA', 'RUA C', '30', "
        "'01001000', NULL, NULL, 0, 'ABC1234', 'SP', '123')");
    Sql("INSERT INTO produtos (idProduto, nome, valCompra, pAgregacao, pImpVenda, pCusto, pLucro, pComissao, pImpCompra) "
        "VALUES (1, 'PRODUTO', 1, 0, 0, 0, 10, 0, 0)");
    Sql("INSERT INTO caixas (idCaixa, descricao) VALUES (1, 'CAIXA 1')");
    Sql("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('DI', 'Dinheiro')");
    Sql("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
        "('1.01', 'VENDAS', 'L', 'C', 0), ('2.01', 'COMPRAS', 'L', 'D', 0)");
    // The group is emptied before its one key is stored, so a key that a test adds to it, such as
    // RecalcPrecoVenda, does not carry over into the next preparation.
    Sql("DELETE FROM configuracoes WHERE grupo = 'InfoGeral'");
    Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'codContaCaixaEstorno', '2.01')");
  }
  void SetUp() override {
    TelasDocumentos::SetUp();
    // A fatal failure inside the base SetUp returns from that function alone. Without this test
    // the code would go on to fill the globals of a fixture that was not set up.
    if (HasFatalFailure()) return;
    TfmdMovimentacaoNFe::Relogio() = [] { return kAgora; };
    // The company is rebuilt from its defaults, then placed in SP: the same state as person 15 and
    // another one than person 16. The nature and CFOP tests depend on that pair. CRT 3 is the
    // starting point; the test of the additional text changes it to 1 before it opens the form.
    Empresa = TEmpresa();
    Empresa.UF = QStringLiteral("SP");
    Empresa.CEP = QStringLiteral("01001000");
    Empresa.CRT = 3;
    IdOperadorLogado.clear();
  }
  // The clock, the company, the direction, the operator and the till are globals that outlive the
  // fixture object. Whatever a test set there has to be undone here, or the next test would start
  // with it. An unset clock makes the form read the machine's again.
  void TearDown() override {
    TelasDocumentos::TearDown();
    TControleCaixa::DeleteInstance();
    TfmdMovimentacaoNFe::Relogio() = nullptr;
    Empresa = TEmpresa();
    ModoMovimentacao.clear();
    IdOperadorLogado.clear();
    IdCaixaAtual = 0;
  }

  // A movement stored and committed: an exit NF-e of the company's own being
  // assembled, to a same-state customer, that passes every header check.
  std::int64_t Movimento(const QString& colunas = {}, const QString& valores = {}, int id = 100) {
    // The names in c and the values in v are matched by position and both are split on a comma
    // followed by a space. A default added to one must be added to the other at the same place,
    // and a default value may not contain that separator itself.
    QString c = QStringLiteral(
        "idMovimentacao, modoMov, tpNota, stMov, especie, serie, aidf, idAidf, docProprio, finNFe, idNatOp, modFrete, "
        "idPessoa, nomePessoa, cpfCnpj, uf, codcidade, cidade, cep, bairro, logradouro, numero, dtEmissao, "
        "dtMovimentacao, somaICMSST, numNF");
    QString v = QStringLiteral("%1, 'S', 'NFe', 'M', 'NFE', '1', 'NFE', 1, 'S', 1, 2, 9, 15, 'FORNECEDOR SP', "
                               "'11.222.333/0001-81', 'SP', '3550308', 'SAO PAULO', '01001000', 'CENTRO', 'RUA A', "
                               "'10', '2026-03-10', '2026-03-10', 'S', 0")
                    .arg(id);
    QStringList cs = c.split(QStringLiteral(", ")), vs;
    // Later columns replace the defaults of the same name.
    QStringList novas = colunas.isEmpty() ? QStringList() : colunas.split(QStringLiteral(", "));
    // The caller's names are separated by ", " but the values by "; ", exactly so, blank included:
    // "1;17" would count as one value. There must be at least as many values as names, because the
    // loop below indexes both lists with the same counter. Values are raw SQL, so strings bring
    // their own quotes and NULL is allowed.
    QStringList valoresNovos = valores.isEmpty() ? QStringList() : valores.split(QStringLiteral("; "));
    QStringList padrao = v.split(QStringLiteral(", "));
    for (int i = 0; i < novas.size(); ++i) {
      // A name already among the defaults has its value replaced, so "modFrete" with "1" turns the
      // 9 into 1. A name not found there, such as marcaVolumes, is appended as a new column.
      // Without the search the INSERT would name a column twice and be refused.
      const int j = cs.indexOf(novas[i]);
      if (j >= 0) padrao[j] = valoresNovos[i];
      else {
        cs << novas[i];
        padrao << valoresNovos[i];
      }
    }
    Sql(QStringLiteral("INSERT INTO movimentacao (") + cs.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
        padrao.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // Committed at once: the row has to be there for the form's own queries, and a form closed
    // without saving rolls its unit of work back, which must leave the stored movement as it was.
    Sql("COMMIT");
    return id;
  }
  // A line of movement `mov`: a product at 30.00 of CFOP 5102; `extra` gives
  // "columns|values" that replace or add to these.
  void Item(int idItem, const char* extra = "", std::int64_t mov = 100) {
    // The same replace-or-append scheme as Movimento, but names and values are split on a bare
    // comma and trimmed, and "|" parts the two lists. A value therefore cannot contain a comma or
    // a bar. Nothing is calculated: a test that changes qtde has to give the subTotal too, as in
    // "qtde, subTotal|2, 60".
    QStringList c = QStringLiteral("idMovimentacao, idItem, tipo, idProduto, qtde, valUn, subTotal, codCfop, cancelado")
                        .split(QStringLiteral(", "));
    QStringList v = QStringLiteral("%1, %2, 'P', 1, 1, 30, 30, '5102', 'N'").arg(mov).arg(idItem).split(QStringLiteral(", "));
    const QString e = QString::fromUtf8(extra);
    if (!e.isEmpty()) {
      const QStringList p = e.split(QLatin1Char('|'));
      const QStringList cs = p[0].split(QLatin1Char(',')), vs = p[1].split(QLatin1Char(','));
      for (int i = 0; i < cs.size(); ++i) {
        const int j = c.indexOf(cs[i].trimmed());
        if (j >= 0) v[j] = vs[i].trimmed();
        else c << cs[i].trimmed(), v << vs[i].trimmed();
      }
    }
    Sql(QStringLiteral("INSERT INTO itens (%1) VALUES (%2)").arg(c.join(QStringLiteral(", ")), v.join(QStringLiteral(", "))));
    Sql("COMMIT");
  }

  // The form on the movement (0: a new one) of the direction given, as the
  // movement list opens it.
  TfmdMovimentacaoNFe* AbrirMovimento(const char* modo, std::int64_t id) {
    // The direction has to be in the global before the form is created, because the form takes its
    // mode from there while opening.
    ModoMovimentacao = QString::fromLatin1(modo);
    TQuery* m = consultas->zqMovimentacao;
    m->Close();
    // The query is shared and keeps the filter of whoever used it last, so the old condition goes
    // before the new one is added. With id 0 no stored movement matches, and the empty result
    // takes the appended row; with 100 the one row found is put into edit. Either way the query is
    // already in insert or edit state when the form opens on it.
    SQLRemoveWhere(*m, false);
    SQLAddWhere(*m, QStringLiteral("m.idMovimentacao = ") + QString::number(id), false);
    m->Open();
    if (id == 0) m->Append();
    else m->Edit();
    auto* f = Abrir<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe");
    // Replaces the modal list, which would otherwise wait for an operator. The title is noted so
    // that a test can tell which lists opened, and the row whose first field equals escolher is
    // chosen. When escolher is unset or finds no row, the answer is Rejected, as if the list had
    // been cancelled.
    if (f) f->MostrarLista = [this](TlstAuxiliar& l) {
      listas << l.windowTitle();
      if (escolher.isValid() && l.zrqAuxiliar->Locate(l.zrqAuxiliar->Fields(0).FieldName, escolher)) return int(QDialog::Accepted);
      return int(QDialog::Rejected);
    };
    return f;
  }
  // Reads a field of the movement as text, with null turned into "". A comparison with ""
  // therefore does not tell a null column from an empty string.
  QString Campo(TfmdMovimentacaoNFe* f, const char* c) {
    const TField& x = f->ZQMestre->FieldByName(QString::fromLatin1(c));
    return x.IsNull() ? QString() : x.AsString();
  }
  // Picks an entry by the start of its text, such as "[2]", so the tests don't depend on the full
  // description. When nothing matches, findText answers -1 and the box is left with no choice. The
  // pending events are run before returning, so what the change queued has been done.
  static void Escolher(QComboBox* c, const char* inicio) {
    c->setCurrentIndex(c->findText(QString::fromUtf8(inicio), Qt::MatchStartsWith));
    Processar();
  }
  // The first message since hook was last cleared, or "" when there was none. Comparing it with ""
  // is thus a check that nothing was said; clear hook before the step under test, or an earlier
  // message is taken for its own.
  QString Primeira() const { return hook->texts().isEmpty() ? QString() : hook->texts().first(); }

  // Titles of the lookup lists in the order they were opened. It is not cleared between steps, so
  // a comparison covers the whole test so far.
  QStringList listas;
  // Key of the row the next lookup list should choose. It starts invalid, which makes each list
  // answer as cancelled.
  QVariant escolher;
};

// ---------------------------------------------------------------- opening

TEST_F(TelaMovimentacao, ANewExitOpensWithTheDefaults) {
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 0);
  ASSERT_TRUE(f);
  f->resize(1366, 768);
  formsteste::Retrato(f, QStringLiteral("fmdMovimentacaoNFe"));
  EXPECT_EQ(f->windowTitle(), "Nota fiscal de SAIDA");
  EXPECT_EQ(Campo(f, "tpNota"), "NFe");
  EXPECT_EQ(Campo(f, "modoMov"), "S");
  EXPECT_EQ(f->ZQMestre->FieldByName("dtEmissao").AsDate(), kAgora.date());
  EXPECT_EQ(f->ZQMestre->FieldByName("dtMovimentacao").AsDate(), kAgora.date());
  // The default exit is one hour after the clock: 10:00 gives 11:00.
  EXPECT_EQ(f->ZQMestre->FieldByName("hrMovimentacao").AsTime(), QTime(11, 0, 0));
  EXPECT_EQ(Campo(f, "somaICMSST"), "S");
  EXPECT_TRUE(f->rbSomaSim->isChecked());
  EXPECT_EQ(f->lbDtMovimentacao->text(), "Dt. Saída");
  EXPECT_EQ(f->cbFrete->currentText(), "[9] Sem frete");
  EXPECT_EQ(f->cbSituacao->currentText(), "[M] Montando");
  EXPECT_TRUE(f->dbeChaveNFe->isReadOnly());
  EXPECT_FALSE(f->cbSituacao->isEnabled());  // an NF-e of the company's own
  EXPECT_TRUE(f->BtnAdd->isEnabled());         // the item form is registered
  EXPECT_TRUE(f->BtnOk->isEnabled());
  // Letters typed into "CNPJ / CPF" are dropped.
  formsteste::Digitar(f->dbeCpfCnpj, "1a.2/b-3");
  EXPECT_EQ(f->dbeCpfCnpj->text(), "1.2/-3");
  // Both exit natures are accepted because the test does not fix which of them comes first. Nature
  // 1, which belongs to entries, must not be offered as the default.
  EXPECT_TRUE(f->cbNatop->currentText().startsWith(QLatin1String("[3]")) ||
              f->cbNatop->currentText().startsWith(QLatin1String("[2]")));
}

// Cancelar on a new movement, then clicks that reach the form before it
// goes (its activation, the freight box): nothing begins a blank movement
// on the list, so no later move of the list posts a row without the
// emission date the form gives only when it opens, and nothing reaches the
// server.
TEST_F(TelaMovimentacao, ClicksAfterCancelarOnANewMovementWriteNothing) {
  TfmdMovimentacaoNFe* aberto = AbrirMovimento("S", 0);
  ASSERT_TRUE(aberto);
  // A guarded pointer, since the form destroys itself after Cancelar. It turns null when that
  // happens, so the later check shows that the form still exists while the following clicks reach
  // it.
  const QPointer<TfmdMovimentacaoNFe> f(aberto);
  TQuery* m = consultas->zqMovimentacao;
  f->BtnCancel->click();
  EXPECT_EQ(m->State(), TDataSetState::dsBrowse);
  ASSERT_TRUE(f);  // it goes when the events queued before it are done
  hook->clear();
  FormBase::Protegido([&] { f->FormActivate(); });
  Escolher(f->cbFrete, "[0]");
  // Leaving browse for insert here would mean that a click had begun a new blank row in the shared
  // query.
  EXPECT_NE(m->State(), TDataSetState::dsInsert);
  EXPECT_EQ(m->RecordCount(), 0);
  // Moving the cursor is what would post a row left in insert state. The move is made on purpose,
  // so that such a row would show itself as a server error about a missing column, which the loop
  // below looks for.
  FormBase::Protegido([&] { m->First(); });
  Processar();
  for (const QString& t : hook->texts())
    EXPECT_FALSE(t.contains(QLatin1String("cannot be null")) || t.contains(QLatin1String("SQL"))) << t.toStdString();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "0");
}

// The form fits the work area of a 1280-pixel screen (1204 pixels wide):
// its buttons, Cancelar the last, stay on the screen.
TEST_F(TelaMovimentacao, TheFormFitsANarrowWorkArea) {
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 0);
  ASSERT_TRUE(f);
  // minimumSizeHint is the narrowest the layout can become, whatever size the window has now. On
  // failure the widths of the button panel, the tabs and the button row are printed, which tells
  // the part that grew.
  EXPECT_LE(f->minimumSizeHint().width(), 1204) << f->Panel2->minimumSizeHint().width() << " "
                                                << f->pcAbas->minimumSizeHint().width() << " "
                                                << f->lcBotoes->minimumSizeHint().width();
}

// Opened in the last hour of a month's last day, the exit stays on that day
// (the note is that day's and month's in every file) and stops at its last
// second: never the small hours of today, before the emission, which the
// authority refuses (506).
TEST_F(TelaMovimentacao, ANewExitOpenedAfterElevenAtNightLeavesTheSameDay) {
  // An hour after 23:30 would be 00:30 on 1 April, a different month. The expected exit is
  // therefore the last second of 31 March.
  TfmdMovimentacaoNFe::Relogio() = [] { return QDateTime(QDate(2026, 3, 31), QTime(23, 30, 0, 456)); };
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ZQMestre->FieldByName("dtEmissao").AsDate(), QDate(2026, 3, 31));
  EXPECT_EQ(f->ZQMestre->FieldByName("dtMovimentacao").AsDate(), QDate(2026, 3, 31));
  EXPECT_EQ(f->ZQMestre->FieldByName("hrMovimentacao").AsTime(), QTime(23, 59, 59));
  EXPECT_EQ(f->dbeHrMovimentacao->text(), QStringLiteral("23:59:59"));
}

// The emission is stamped when the note is saved: an exit of that day typed
// or defaulted before it moves to the emission; a later one, or one of
// another day, stays as typed.
TEST_F(TelaMovimentacao, AnExitBeforeTheEmissionStampedAtSaveLeavesAtTheEmission) {
  // The third case is the telling one: 08:00 is earlier than the emission's 10:00 as a time, but
  // it is on the following day. A comparison of the hours alone would move it; date and time have
  // to be compared together.
  struct Caso {
    const char* dia;
    const char* hora;
    QTime esperada;
  } casos[] = {
      {"2026-03-10", "09:30:00", QTime(10, 0, 0)},
      {"2026-03-10", "10:45:00", QTime(10, 45, 0)},
      {"2026-03-11", "08:00:00", QTime(8, 0, 0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hora);
    Movimento(QStringLiteral("dtMovimentacao, hrMovimentacao"),
              QStringLiteral("'%1'; '%2'").arg(QLatin1String(c.dia), QLatin1String(c.hora)));
    TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
    ASSERT_TRUE(f);
    hook->clear();
    EXPECT_TRUE(f->ValidarMovimentacao()) << Primeira().toStdString();
    EXPECT_EQ(f->ZQMestre->FieldByName("hrEmissao").AsTime(), kAgora.time());
    EXPECT_EQ(f->ZQMestre->FieldByName("hrMovimentacao").AsTime(), c.esperada);
    // The edit is cancelled before the window closes because the query belongs to the data module
    // and outlives the form. The next pass changes the filter and opens it again, and needs it out
    // of edit state.
    f->ZQMestre->Cancel();
    area->closeAllSubWindows();
    Processar();
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

// The clock runs past midnight while the form is open: an own note whose
// emission still shows the day it was opened on is issued, date and time,
// at the moment it is saved, and an exit of the day it left follows it; a
// later exit, an earlier day's stored note, an issued note and another
// issuer's note keep the dates they show.
TEST_F(TelaMovimentacao, ANoteOpenedBeforeMidnightAndSavedAfterItIsIssuedOnTheDayItIsSaved) {
  // Each case is one opening at aberta and one check at salva. For the first one, opened on 30
  // November at 23:58, the default exit is capped at 23:59:59; checked on 1 December at 00:00:09,
  // the emission takes that moment and the exit, now earlier than the emission, moves to it. With
  // the clock set back from 10:00 to 9:50 the emission stays at 10:00, the latest moment read, and
  // the exit at 11:00.
  struct Caso {
    const char* nome;
    QDateTime aberta, salva;
    const char* colunas;  // a stored movement's (none: a new exit)
    const char* valores;
    const char* saidaDigitada;  // "yyyy-MM-dd HH:mm:ss" typed before the save
    const char* esperado;  // dtEmissao hrEmissao dtMovimentacao hrMovimentacao
    const char* emissaoDigitada = nullptr;  // typed into Dt. Emissão in this opening
  } const casos[] = {
      {"nova, fim de novembro", QDateTime(QDate(2026, 11, 30), QTime(23, 58)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9)), nullptr, nullptr, nullptr,
       "2026-12-01 00:00:09 2026-12-01 00:00:09"},
      {"nova, virada do ano", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 600)),
       QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 300)), nullptr, nullptr, nullptr,
       "2027-01-01 00:00:00 2027-01-01 00:00:00"},
      {"nova, 29 de fevereiro", QDateTime(QDate(2028, 2, 28), QTime(23, 58)),
       QDateTime(QDate(2028, 2, 29), QTime(0, 0, 9)), nullptr, nullptr, nullptr,
       "2028-02-29 00:00:09 2028-02-29 00:00:09"},
      {"saida digitada depois", QDateTime(QDate(2026, 11, 30), QTime(23, 58)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9)), nullptr, nullptr, "2026-12-02 10:00:00",
       "2026-12-01 00:00:09 2026-12-02 10:00:00"},
      // A stored own note of an earlier day, not issued, saved again: issued
      // today, from the one reading of the save.
      {"guardada de outro dia", QDateTime(QDate(2026, 11, 30), QTime(23, 58)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9)), "dtEmissao, dtMovimentacao, hrMovimentacao",
       "'2026-11-28'; '2026-11-28'; '18:00:00'", nullptr, "2026-12-01 00:00:09 2026-12-01 00:00:09"},
      {"guardada ontem, salva hoje", QDateTime(QDate(2026, 12, 1), QTime(9, 55)),
       QDateTime(QDate(2026, 12, 1), QTime(10, 0)), "dtEmissao, hrEmissao, dtMovimentacao, hrMovimentacao",
       "'2026-11-30'; '15:00:00'; '2026-11-30'; '16:00:00'", nullptr, "2026-12-01 10:00:00 2026-12-01 10:00:00"},
      {"data digitada nesta abertura", QDateTime(QDate(2026, 11, 30), QTime(23, 58)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9)), "dtEmissao, dtMovimentacao, hrMovimentacao",
       "'2026-11-28'; '2026-11-28'; '18:00:00'", nullptr, "2026-11-27 00:00:09 2026-11-28 18:00:00", "27/11/2026"},
      {"guardada do dia", QDateTime(QDate(2026, 11, 30), QTime(23, 58)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9)), "dtEmissao, dtMovimentacao, hrMovimentacao",
       "'2026-11-30'; '2026-11-30'; '23:59:59'", nullptr, "2026-12-01 00:00:09 2026-12-01 00:00:09"},
      {"entrada propria ja emitida", QDateTime(QDate(2026, 11, 30), QTime(23, 58)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9)), "modoMov, stMov, idNatOp, dtEmissao, hrEmissao, dtMovimentacao",
       "'E'; 'E'; 1; '2026-11-30'; '23:40:00'; '2026-11-30'", nullptr, "2026-11-30 23:40:00 2026-11-30 "},
      {"de outro emitente", QDateTime(QDate(2026, 11, 30), QTime(23, 58)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 0, 9)), "modoMov, docProprio, idNatOp, dtEmissao, dtMovimentacao",
       "'E'; 'N'; 1; '2026-11-30'; '2026-12-01'", nullptr, "2026-11-30 00:00:09 2026-12-01 "},
      // Another issuer's note keeps its issuer's time as well.
      {"de outro emitente, com hora", QDateTime(QDate(2026, 12, 1), QTime(0, 5)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 6)), "modoMov, docProprio, idNatOp, dtEmissao, hrEmissao, dtMovimentacao",
       "'E'; 'N'; 1; '2026-11-29'; '10:00:00'; '2026-12-01'", nullptr, "2026-11-29 10:00:00 2026-12-01 "},
      // The clock set back with the form open: the emission stays at the
      // moment the form read last, the exit on its day.
      {"relogio atrasado depois da meia-noite", QDateTime(QDate(2026, 12, 1), QTime(0, 10)),
       QDateTime(QDate(2026, 11, 30), QTime(23, 20)), nullptr, nullptr, nullptr,
       "2026-12-01 00:10:00 2026-12-01 01:10:00"},
      {"relogio atrasado no mesmo dia", QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
       QDateTime(QDate(2026, 12, 1), QTime(9, 50)), nullptr, nullptr, nullptr,
       "2026-12-01 10:00:00 2026-12-01 11:00:00"},
      // The exit the form gave follows an emission typed back a day.
      {"emissao digitada antes da saida dada", QDateTime(QDate(2026, 12, 1), QTime(0, 10)),
       QDateTime(QDate(2026, 12, 1), QTime(0, 12)), nullptr, nullptr, nullptr,
       "2026-11-30 00:12:00 2026-11-30 23:59:59", "30/11/2026"},
  };
  QDateTime agora;
  // The clock refers to the local variable, so assigning to agora moves the time under a form that
  // is already open. Nothing may read this clock once the test body has ended; each pass closes
  // its form.
  TfmdMovimentacaoNFe::Relogio() = [&agora] { return agora; };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    agora = c.aberta;
    const bool nova = c.colunas == nullptr;
    // The direction is recognised from the first value, so a case for an entry must list modoMov
    // as its first column. Otherwise the form would be opened as an exit on a row stored as an
    // entry.
    const bool entrada = !nova && QString::fromLatin1(c.valores).startsWith(QLatin1String("'E'"));
    if (!nova) Movimento(QString::fromLatin1(c.colunas), QString::fromUtf8(c.valores));
    TfmdMovimentacaoNFe* f = AbrirMovimento(entrada ? "E" : "S", nova ? 0 : 100);
    ASSERT_TRUE(f);
    if (c.saidaDigitada) {
      const QDateTime s = QDateTime::fromString(QString::fromLatin1(c.saidaDigitada), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      f->ZQMestre->FieldByName("dtMovimentacao").SetAsDate(s.date());
      f->ZQMestre->FieldByName("hrMovimentacao").SetValue(s.time());
    }
    if (c.emissaoDigitada) {
      // The date goes in by keystrokes and the box is then left, so it reaches the field by the
      // operator's route. A date changed since the opening counts as typed: the check keeps it and
      // stamps the time alone, as in 27/11/2026 with 00:00:09.
      f->dbeDtEmissao->setFocus();
      f->dbeDtEmissao->selectAll();
      QTest::keyClicks(f->dbeDtEmissao, QString::fromLatin1(c.emissaoDigitada));
      f->dbeDtEmissao->clearFocus();
      Processar();
    }
    agora = c.salva;  // the clock passes midnight with the form open
    hook->clear();
    // Some cases may lead to a question, for instance about an older date. Yes lets the check run
    // on, so that the test is about the stamps and not about the answer.
    hook->Answer(IDYES);
    f->ValidarMovimentacao();
    const TQuery& m = *f->ZQMestre;
    // The four fields are compared as one string, to the second: the clock's 00:00:00.300 is
    // expected as 00:00:00. A movement without an exit time gives an empty last part, which is why
    // some expected strings end in a blank after the date.
    EXPECT_EQ(QStringList({m.FieldByName("dtEmissao").AsDate().toString(Qt::ISODate),
                           m.FieldByName("hrEmissao").AsTime().toString(Qt::ISODate),
                           m.FieldByName("dtMovimentacao").AsDate().toString(Qt::ISODate),
                           m.FieldByName("hrMovimentacao").AsTime().toString(Qt::ISODate)})
                  .join(QLatin1Char(' ')),
              QString::fromLatin1(c.esperado));
    // The stamp is written to the field by the program and not typed, so the box is checked
    // separately: the operator must see the date that will be saved.
    EXPECT_EQ(f->dbeDtEmissao->text(), m.FieldByName("dtEmissao").AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    f->ZQMestre->Cancel();
    area->closeAllSubWindows();
    Processar();
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

// An own note shown on the 1st after midnight and saved with the clock set
// back to the 30th is refused, never issued with November's date and a
// December exit; with the clock right again it is issued on the 1st.
TEST_F(TelaMovimentacao, ANoteSavedWithTheClockSetBackIsRefusedNotDatedBack) {
  QDateTime agora(QDate(2026, 12, 1), QTime(0, 10));
  TfmdMovimentacaoNFe::Relogio() = [&agora] { return agora; };
  Movimento(QStringLiteral("dtEmissao, hrEmissao, dtMovimentacao, hrMovimentacao"),
            QStringLiteral("'2026-12-01'; '00:05:00'; '2026-12-01'; '01:10:00'"));
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  // The form read 00:10 on 1 December when it opened. The clock now says 23:20 of the day before,
  // so the emission cannot follow it.
  agora = QDateTime(QDate(2026, 11, 30), QTime(23, 20));
  hook->clear();
  EXPECT_FALSE(f->ValidarMovimentacao());
  EXPECT_EQ(Primeira(), QStringLiteral("A data de emissão não pode ser superior a data atual."));
  const TQuery& m = *f->ZQMestre;
  // The row holds 00:10, the latest moment the form read, and neither the stored 00:05 nor the
  // clock's 23:20. It is refused because 1 December lies after the clock's 30 November, yet the
  // date itself has not been moved back a month.
  EXPECT_EQ(QDateTime(m.FieldByName("dtEmissao").AsDate(), m.FieldByName("hrEmissao").AsTime()),
            QDateTime(QDate(2026, 12, 1), QTime(0, 10)));
  EXPECT_EQ(m.FieldByName("dtMovimentacao").AsDate(), QDate(2026, 12, 1));
  // One minute past the latest moment read, so the stamp follows the clock again in the same open
  // form.
  agora = QDateTime(QDate(2026, 12, 1), QTime(0, 11));
  hook->clear();
  EXPECT_TRUE(f->ValidarMovimentacao()) << Primeira().toStdString();
  EXPECT_EQ(QDateTime(m.FieldByName("dtEmissao").AsDate(), m.FieldByName("hrEmissao").AsTime()),
            QDateTime(QDate(2026, 12, 1), QTime(0, 11)));
  f->ZQMestre->Cancel();
  area->closeAllSubWindows();
  Processar();
}

// The state stored as stMov decides this when the form opens. It concerns exits: the tests below
// open entries stored as "E" and still save or cancel them, so the letter alone does not lock a
// movement.
TEST_F(TelaMovimentacao, AnIssuedExitNFeIsViewOnlyAndOneBeingAssembledIsEditable) {
  for (const char* st : {"E", "M"}) {
    Movimento(QStringLiteral("stMov"), QStringLiteral("'%1'").arg(QLatin1String(st)));
    TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
    ASSERT_TRUE(f) << st;
    const bool leitura = QLatin1String(st) == QLatin1String("E");
    EXPECT_EQ(f->SomenteLeitura(), leitura) << st;
    EXPECT_EQ(f->BtnOk->isEnabled(), !leitura) << st;
    EXPECT_EQ(f->pnlCabecalho->isEnabled(), !leitura) << st;
    EXPECT_EQ(f->tsParcelamento->isEnabled(), !leitura) << st;
    area->closeAllSubWindows();
    Processar();
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

// A movement whose document was posted without an answer opens view-only
// and says why; once the authority was asked (the record settled) it is
// editable again.
TEST_F(TelaMovimentacao, AMovementSentWithoutAnAnswerCannotBeEditedUntilSettled) {
  const QString chave = QStringLiteral("41261212345678000195550010000000071031415926");
  Sql("CREATE TABLE IF NOT EXISTS nfe_envios (chaveNFe VARCHAR(44) NOT NULL PRIMARY KEY, cnpj VARCHAR(14) NOT NULL, "
      "modelo SMALLINT UNSIGNED NOT NULL, serie INT UNSIGNED NOT NULL, nNF INT UNSIGNED NOT NULL, situacao VARCHAR(1) "
      "NOT NULL DEFAULT 'P', dtEnvio DATETIME, xml MEDIUMTEXT)");
  for (const char* situacao : {"P", "N"}) {
    SCOPED_TRACE(situacao);
    // The key is the table's primary key and both passes use the same one, so the earlier record
    // has to go before the next insert.
    Sql("DELETE FROM nfe_envios");
    Sql(QStringLiteral("INSERT INTO nfe_envios (chaveNFe, cnpj, modelo, serie, nNF, situacao) VALUES "
                       "('%1', '12345678000195', 55, 1, 7, '%2')")
            .arg(chave, QLatin1String(situacao)));
    Movimento(QStringLiteral("stMov"), QStringLiteral("'M'"));
    // The movement and the record of its sending are tied by this key alone. Without it the form
    // would find nothing pending, and the case with "P" would open for editing.
    Sql(QStringLiteral("UPDATE movimentacao SET chaveNFe = '%1'").arg(chave));
    Sql("COMMIT");
    // The message is expected while the form opens, so earlier texts are dropped before
    // AbrirMovimento and not after it.
    hook->clear();
    TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
    ASSERT_TRUE(f);
    const bool pendente = QLatin1String(situacao) == QLatin1String("P");
    EXPECT_EQ(f->SomenteLeitura(), pendente);
    EXPECT_EQ(f->BtnOk->isEnabled(), !pendente);
    EXPECT_EQ(f->BtnAdd->isEnabled(), !pendente);
    if (pendente) {
      EXPECT_TRUE(Primeira().startsWith(QStringLiteral("A nota da chave ") + chave + QStringLiteral(" foi enviada à SEFAZ sem resposta")))
          << Primeira().toStdString();
    } else {
      EXPECT_TRUE(hook->texts().isEmpty()) << Primeira().toStdString();
    }
    area->closeAllSubWindows();
    Processar();
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

TEST_F(TelaMovimentacao, AForeignCounterpartShowsTheImportOrTheExportTab) {
  struct Caso {
    const char* modo;
    int natureza;
    const char* uf;
    bool importacao, exportacao;
  } casos[] = {{"E", 1, "EX", true, false}, {"S", 2, "EX", false, true}, {"S", 2, "SP", false, false}};
  for (const Caso& c : casos) {
    // Only the state in the movement row changes; the person stays number 15, who lives in SP. The
    // tabs must therefore follow the uf copied into the movement and not the person's record.
    Movimento(QStringLiteral("modoMov, idNatOp, uf"),
              QStringLiteral("'%1'; %2; '%3'").arg(QLatin1String(c.modo)).arg(c.natureza).arg(QLatin1String(c.uf)));
    TfmdMovimentacaoNFe* f = AbrirMovimento(c.modo, 100);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pcAbas->isTabVisible(f->pcAbas->indexOf(f->tsImportacao)), c.importacao) << c.modo << c.uf;
    EXPECT_EQ(f->pcAbas->isTabVisible(f->pcAbas->indexOf(f->tsExportacao)), c.exportacao) << c.modo << c.uf;
    area->closeAllSubWindows();
    Processar();
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

TEST_F(TelaMovimentacao, DownOnTheLastAccountAppendsNoRow) {
  Movimento();
  Sql("INSERT INTO contas (idConta, idCaixa, codTipoPg, codContasCaixa, tipo, tpOrigem, idOrigem, valor, dtVencimento, status, historico) VALUES "
      "(1, 1, 'DI', '1.01', 'C', 'MOV', 100, 10, '2026-03-10', 'A', 'NFe: 1'), (2, 1, 'DI', '1.01', 'C', 'MOV', 100, 10, '2026-04-10', 'A', 'NFe: 1'), "
      "(3, 1, 'DI', '1.01', 'C', 'MOV', 100, 5, '2026-04-10', 'A', 'RST:2 NFe: 1')");
  Sql("COMMIT");
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  // Three accounts were stored for this movement, but the one whose history starts with "RST:" is
  // left out, which makes row 1 the last of the grid. That is the place where Down could append a
  // blank account.
  EXPECT_EQ(f->zqContas->RecordCount(), 2);  // the remainder is not listed
  f->pcAbas->setCurrentWidget(f->tsParcelamento);
  f->DBGridExParcelamento->setCurrentIndex(f->DBGridExParcelamento->model()->index(1, 0));
  formsteste::Tecla(f->DBGridExParcelamento, Qt::Key_Down);
  EXPECT_EQ(f->zqContas->RecordCount(), 2);
  // The count alone might miss an appended row that is not posted yet; the query would then be in
  // insert state and no longer in browse.
  EXPECT_EQ(f->zqContas->State(), TDataSetState::dsBrowse);
}

// ---------------------------------------------------------------- checks

TEST_F(TelaMovimentacao, TheHeaderChecksStopAtTheFirstFailureWithItsFocus) {
  // Cutting the last character removes the check digit and leaves a key one digit short, which
  // tests the length rule.
  const QString chave43 = ChaveDe("11222333000181", "55", 1, 5).left(43);
  // A case stores its columns, opens the form and then runs ajuste for what has to be set after
  // the opening. An empty mensagem means that the check passes, and a null foco that the focus is
  // not looked at. The date cases are paired around the limits: an exit may leave up to 7 days
  // after 10 March, so the 17th passes and the 18th is refused, while an entry may not be dated
  // even one day ahead.
  struct Caso {
    const char* nome;
    const char* modo;
    QString colunas, valores;
    std::function<void(TfmdMovimentacaoNFe*)> ajuste;
    const char* mensagem;  // empty: passes
    std::function<QWidget*(TfmdMovimentacaoNFe*)> foco;
  } casos[] = {
      {"entrada sem chave", "E", "modoMov, docProprio, idNatOp", "'E'; 'N'; 1", nullptr, "Informa a chave da NFe.",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeChaveNFe; }},
      {"chave de 43", "E", "modoMov, docProprio, idNatOp, chaveNFe", QStringLiteral("'E'; 'N'; 1; '%1'").arg(chave43),
       nullptr, "A chave da NFe deve possuir exatamente 44 caracteres..",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeChaveNFe; }},
      {"sem frete", "S", {}, {}, nullptr, "", nullptr},
      {"FOB sem transportador", "S", "modFrete", "1", nullptr, "Informe o CPF/CNPJ do transportador.",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeCpfCnpjTransp; }},
      {"sem marca", "S", "modFrete, IdTransportador, qtdeVolumes, especieVolumes, pesoB, pesoL",
       "1; 17; 1; 'CX'; 0; 0",
       [](TfmdMovimentacaoNFe* f) { f->ZQMestre->FieldByName("cpfCnpjTransp").SetAsString("11222333000181"); },
       "Informe a marca do(s) volume(s).", [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeMarcaVolumes; }},
      {"peso zero", "S", "modFrete, IdTransportador, qtdeVolumes, especieVolumes, marcaVolumes, pesoB, pesoL",
       "1; 17; 1; 'CX'; 'ACME'; 0; 0",
       [](TfmdMovimentacaoNFe* f) { f->ZQMestre->FieldByName("cpfCnpjTransp").SetAsString("11222333000181"); }, "",
       nullptr},
      {"numero S/N", "S", "numero", "'S/N'", nullptr, "O campo número NÃO deve conter letras.",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeNumero; }},
      // A date of emission typed in this opening (a stored note's own date
      // is stamped anew at its save).
      {"dezembro retrasado", "S", {}, {},
       [](TfmdMovimentacaoNFe* f) { f->ZQMestre->FieldByName("dtEmissao").SetAsDate(QDate(2024, 12, 15)); },
       "A data de emissão não pode ser inferior a 01/01/2025",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeDtEmissao; }},
      {"saida 7 dias", "S", "dtMovimentacao", "'2026-03-17'", nullptr, "", nullptr},
      {"saida 8 dias", "S", "dtMovimentacao", "'2026-03-18'", nullptr, "A Dt. Saída não pode ser superior a 17/03/2026",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeDtMovimentacao; }},
      {"entrada amanha", "E", "modoMov, idNatOp, dtMovimentacao", "'E'; 1; '2026-03-11'", nullptr,
       "A Dt. Entrada não pode ser superior a data atual.",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->dbeDtMovimentacao; }},
      {"complementar", "S", "finNFe", "2", nullptr, "NFe complementar sem nota referenciada.",
       [](TfmdMovimentacaoNFe* f) { return (QWidget*)f->btnNFRefAdd; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Movimento(c.colunas, c.valores);
    TfmdMovimentacaoNFe* f = AbrirMovimento(c.modo, 100);
    ASSERT_TRUE(f);
    if (c.ajuste) c.ajuste(f);
    hook->clear();
    const bool ok = f->ValidarMovimentacao();
    EXPECT_EQ(ok, QString::fromUtf8(c.mensagem).isEmpty());
    // Texts are compared after success as well: a check that passes must also have stayed silent.
    EXPECT_EQ(Primeira(), QString::fromUtf8(c.mensagem));
    if (c.foco) {
      EXPECT_EQ(QApplication::focusWidget(), c.foco(f));
    }
    f->ZQMestre->Cancel();
    area->closeAllSubWindows();
    Processar();
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

TEST_F(TelaMovimentacao, AnEmissionDateSeventyDaysBackAsksAndYesGoesOn) {
  Movimento({}, {});
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  // Typed in this opening.
  f->ZQMestre->FieldByName("dtEmissao").SetAsDate(QDate(2025, 12, 30));
  hook->clear();
  hook->Answer(IDYES);
  // From 30 December to 10 March there are 1 + 31 + 28 + 10 = 70 days. The date was changed in
  // this opening, so it is not stamped over, and the same question comes up again for the second
  // answer.
  EXPECT_TRUE(f->ValidarMovimentacao());
  EXPECT_EQ(J(hook->texts()), J(QStringList{"A data de emissão é 70 Dia(s) inferior a data atual.Deseja continuar?"}));
  hook->clear();
  hook->Answer(IDNO);
  EXPECT_FALSE(f->ValidarMovimentacao());
  EXPECT_EQ(QApplication::focusWidget(), f->dbeDtEmissao);
}

// ---------------------------------------------------------------- saving and totals

TEST_F(TelaMovimentacao, SavingChecksEachLinesCfopAndTank) {
  // The same 6102 line is refused on an NF-e to the same state but saved on an NFC-e, so this rule
  // depends on the kind of note. For fuel lines (tipo 'C') the tank is tested at its edges: 0 and
  // 1001 are refused, 1000 is accepted.
  struct Caso {
    const char* tpNota;
    const char* especie;
    const char* item;
    const char* mensagem;  // empty: saved
  } casos[] = {
      {"NFe", "NFE", "codCfop|'6102'", "CFOP inválido para operação dentro do estado."},
      {"NFCe", "NFCE", "codCfop|'6102'", ""},
      {"NFe", "NFE", "codCfop|NULL", "Informe o CFOP do item 1"},
      {"NFe", "NFE", "tipo, idTanque|'C', 0", "Selecione o Tanque do item 1"},
      {"NFe", "NFE", "tipo, idTanque|'C', 1001", "Selecione o Tanque do item 1"},
      {"NFe", "NFE", "tipo, idTanque|'C', 1000", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tpNota) + " " + c.item);
    Movimento(QStringLiteral("tpNota, especie, aidf"),
              QStringLiteral("'%1'; '%2'; '%2'").arg(QLatin1String(c.tpNota), QLatin1String(c.especie)));
    QByteArray item(c.item);
    Sql(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, codCfop, tipo) "
                       "VALUES (100, 1, 1, 1, 30, 30, '5102', 'P')"));
    const QList<QByteArray> p = item.split('|');
    const QList<QByteArray> cols = p[0].split(','), vals = p[1].split(',');
    // The update has no WHERE because the movement's single line is the only row in the table. A
    // second line in this test would be changed as well.
    for (int i = 0; i < cols.size(); ++i)
      Sql(QStringLiteral("UPDATE itens SET %1 = %2").arg(QString::fromLatin1(cols[i].trimmed()), QString::fromLatin1(vals[i].trimmed())));
    Sql("COMMIT");
    TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
    ASSERT_TRUE(f);
    hook->clear();
    f->BtnOkClick(f->BtnOk);
    Processar();
    EXPECT_EQ(Primeira(), QString::fromUtf8(c.mensagem));
    const bool salvo = QString::fromUtf8(c.mensagem).isEmpty();
    // A save that goes through closes the form and a refused one leaves it open, so the window's
    // presence must agree with the message.
    EXPECT_EQ(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe") == nullptr, salvo);
    if (salvo) {
      // Movimento stores no total, so the 30.00 found here was calculated from the line during the
      // save.
      EXPECT_EQ(Valor("SELECT totalLiquido FROM movimentacao WHERE idMovimentacao = 100"), "30.00");
    }
    area->closeAllSubWindows();
    Processar();
    Sql("ROLLBACK");
    Sql("DELETE FROM itens");
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

// The note's dates typed key by key, in every form of a date, on the main
// row and on the numeric keypad, are stored as typed; a date that does not
// exist is refused by its field's name, Tab leaves the cursor in its box,
// and the movement stays as it was.
TEST_F(TelaMovimentacao, TheDatesAreStoredAsTypedAndAnImpossibleOneIsRefusedByName) {
  // The form's clock: a few days before its today.
  const QDate d = kAgora.date().addDays(-3);
  const QString ano = QString::number(kAgora.date().year());
  struct Caso {
    QString emissao, movimento;
    QString guardado;  // "" refused
    QString mensagem = {};
  };
  const QString iso = d.toString(Qt::ISODate);
  const Caso casos[] = {
      {d.toString("ddMMyyyy"), d.toString("d/M/yyyy"), iso + "|" + iso},
      {d.toString("ddMMyy"), d.toString("dd/MM/yyyy"), iso + "|" + iso},
      {d.toString("d.M.yyyy"), d.toString("ddMMyyyy"), iso + "|" + iso},
      {"3102" + ano, d.toString("ddMMyyyy"), "", "O campo Dt. Emissão: a data 31/02/" + ano + " não existe."},
      {d.toString("ddMMyyyy"), "00/01/" + ano, "", "O campo Dt. Saída: a data 00/01/" + ano + " não existe."},
  };
  for (teclado::TModo modo : teclado::kModos)
  for (const Caso& c : casos) {
    SCOPED_TRACE(teclado::Nome(modo) + (c.emissao + " " + c.movimento).toStdString());
    // The stored dates lie far from the typed ones, so a date that was not taken over, or a
    // refused movement that was written after all, shows up at once as 2000-01-01.
    Movimento(QStringLiteral("tpNota, especie, aidf, dtEmissao, dtMovimentacao"),
              QStringLiteral("'NFCe'; 'NFCE'; 'NFCE'; '2000-01-01'; '2000-01-01'"));
    Sql(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, codCfop, tipo) "
                       "VALUES (100, 1, 1, 1, 30, 30, '5102', 'P')"));
    Sql("COMMIT");
    TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
    ASSERT_TRUE(f);
    for (auto [caixa, texto] : {std::pair{f->dbeDtEmissao, c.emissao}, std::pair{f->dbeDtMovimentacao, c.movimento}}) {
      caixa->setFocus();
      caixa->selectAll();
      teclado::Digitar(caixa, texto, modo);
      teclado::Tab(caixa);
      Processar();
      // An impossible date keeps the cursor in its box, and the loop ends there: with 31/02 as the
      // emission, the exit date is not typed at all. A complete date must let Tab move on.
      if (DataDigitada::Ler(texto).Situacao != DataDigitada::TSituacao::Completa) {
        EXPECT_EQ(QApplication::focusWidget(), caixa);
        break;
      }
      EXPECT_NE(QApplication::focusWidget(), caixa);
    }
    hook->clear();
    f->BtnOkClick(f->BtnOk);
    Processar();
    if (!c.guardado.isEmpty()) {
      EXPECT_EQ(J(hook->texts()), J(QStringList()));
      EXPECT_EQ(Valor("SELECT dtEmissao, dtMovimentacao FROM movimentacao WHERE idMovimentacao = 100"), c.guardado);
    } else {
      EXPECT_EQ(Primeira(), c.mensagem);
      EXPECT_NE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe"), nullptr);
      EXPECT_EQ(Valor("SELECT dtEmissao, dtMovimentacao FROM movimentacao WHERE idMovimentacao = 100"),
                "2000-01-01|2000-01-01");
    }
    area->closeAllSubWindows();
    Processar();
    Sql("ROLLBACK");
    Sql("DELETE FROM itens");
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

TEST_F(TelaMovimentacao, TheTotalsLeaveOutCancelledLinesAndIcmsOf101) {
  Movimento();
  Item(1, "valDesconto, valFrete, valSeguro, valOutrasDespesas, vIPI, bcICMS, vICMS, cstICMS, bcICMSST, vICMSST, vFCPST|"
          "2, 3, 1, 1.5, 4, 30, 5.4, '00', 30, 2.25, 0.5");
  Item(2, "cstICMS, bcICMS, vICMS|'101', 30, 5");
  Item(3, "cancelado, vICMS, vICMSST|'S', 99, 99");
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  f->AtualizarTotais();
  EXPECT_EQ(Campo(f, "totalBruto"), "60");
  EXPECT_EQ(f->ZQMestre->FieldByName("valICMS").AsCurrency(), Currency::FromString("5.40"));
  EXPECT_EQ(f->ZQMestre->FieldByName("valICMSST").AsCurrency(), Currency::FromString("2.25"));
  // 60 - 2 + 3 + 1 + 1.5 + 4 = 67.50, with ST and FCP ST 70.25.
  EXPECT_EQ(f->ZQMestre->FieldByName("totalLiquido").AsCurrency(), Currency::FromString("70.25"));
  // The choice takes effect at once, without another call to AtualizarTotais: 70.25 loses the 2.25
  // of ST and the 0.50 of FCP ST and becomes 67.50.
  f->rbSomaNao->click();
  Processar();
  EXPECT_EQ(Campo(f, "somaICMSST"), "N");
  EXPECT_EQ(f->ZQMestre->FieldByName("totalLiquido").AsCurrency(), Currency::FromString("67.50"));
}

TEST_F(TelaMovimentacao, AnEntryRecalculatesThePricesWithWholePercentages) {
  // Turns on the recalculation of prices for this test; Preparar does not store this key.
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'RecalcPrecoVenda', 'True')");
  Movimento(QStringLiteral("modoMov, stMov, idNatOp, docProprio, chaveNFe, numNF"),
            QStringLiteral("'E'; 'E'; 1; 'S'; NULL; 5"));
  Item(1, "codCfop, valDesconto|'1102', 10");
  TfmdMovimentacaoNFe* f = AbrirMovimento("E", 100);
  ASSERT_TRUE(f);
  Escolher(f->cbSituacao, "[E]");
  hook->clear();
  f->BtnOkClick(f->BtnOk);
  Processar();
  EXPECT_EQ(J(hook->texts()), J(QStringList()));
  // A discount of 10 on 30 is 33.33 per cent, stored as the whole number 33. The purchase price
  // becomes the line's unit value of 30, without the discount taken off.
  EXPECT_EQ(Valor("SELECT pDescontoComp, valCompra FROM produtos WHERE idProduto = 1"), "33.00|30.000");
}

// Saved as issued into a day whose books were written, or cancelled out of
// one, the note is told before it is stored, naming the books: "Não" stores
// nothing and keeps the form open.
TEST_F(TelaMovimentacao, ANoteSavedIntoOrOutOfAWrittenMonthAsksFirst) {
  // Records the EFD book of March 2026 as written, with 10 March as its second date. The movements
  // below are dated that same day, so changing their state touches a month already written.
  LivrosEscritos::Registrar(App(), LivrosEscritos::TLivro::EFD, QDate(2026, 3, 1), QDate(2026, 3, 10));
  IdCaixaAtual = 1;
  IdOperadorLogado = QStringLiteral("1");
  struct Caso {
    const char* guardado;
    const char* escolhido;
    int resposta;
    const char* depois;
    const char* pergunta;
  } const casos[] = {
      {"M", "[E]", IDNO, "M", "O documento NFE 5 entra nos livros de 10/03/2026, e estes livros desse mês já foram "
                              "gerados: EFD ICMS/IPI de 03/2026."},
      {"M", "[E]", IDYES, "E", "O documento NFE 5 entra nos livros de 10/03/2026"},
      {"E", "[C]", IDNO, "E", "O documento NFE 5 é dos livros de 10/03/2026, e estes livros desse mês já foram "
                              "gerados: EFD ICMS/IPI de 03/2026."},
      {"E", "[C]", IDYES, "C", "O documento NFE 5 é dos livros de 10/03/2026"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.guardado) + c.escolhido + std::to_string(c.resposta));
    Movimento(QStringLiteral("modoMov, stMov, idNatOp, docProprio, chaveNFe, numNF"),
              QStringLiteral("'E'; '%1'; 1; 'S'; NULL; 5").arg(QLatin1String(c.guardado)));
    Item(1, "codCfop|'1102'");
    TfmdMovimentacaoNFe* f = AbrirMovimento("E", 100);
    ASSERT_TRUE(f);
    Escolher(f->cbSituacao, c.escolhido);
    hook->clear();
    hook->Answer(c.resposta);
    f->BtnOkClick(f->BtnOk);
    Processar();
    // This one is fatal because the next statement takes the first element of the list, which has
    // to exist.
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts()[0].startsWith(QString::fromUtf8(c.pergunta))) << hook->texts()[0].toStdString();
    // Read back from the table and not from the form: after "Não" the state there must still be
    // the old one, whatever the box on the screen shows.
    EXPECT_EQ(Valor("SELECT stMov FROM movimentacao WHERE idMovimentacao = 100"), c.depois);
    EXPECT_EQ(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe") != nullptr, c.resposta == IDNO);
    // After a save f points to a form that is gone, and the pointer itself does not tell. It may
    // be used only when Aberto still finds the window, which is tested first.
    if (f && Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe")) f->ZQMestre->Cancel();
    area->closeAllSubWindows();
    Processar();
    Sql("DELETE FROM itens");
    Sql("DELETE FROM movimentacao");
    Sql("COMMIT");
  }
}

// A note is "Normal" with its lines: saved as [E] with none (every line
// cancelled, or none typed because each was refused) it is refused and
// stays being assembled; being assembled it is saved without lines.
TEST_F(TelaMovimentacao, ANoteWithoutLinesIsNotSavedAsNormal) {
  Movimento(QStringLiteral("modoMov, stMov, idNatOp, docProprio, chaveNFe, numNF"),
            QStringLiteral("'E'; 'M'; 1; 'S'; NULL; 5"));
  // The only line is cancelled, so the note has a row in the table but nothing that counts as an
  // item.
  Item(1, "codCfop, cancelado|'1102', 'S'");
  TfmdMovimentacaoNFe* f = AbrirMovimento("E", 100);
  ASSERT_TRUE(f);
  Escolher(f->cbSituacao, "[E]");
  hook->clear();
  f->BtnOkClick(f->BtnOk);
  Processar();
  EXPECT_EQ(J(hook->texts()), J(QStringList{"A nota não tem itens: inclua ao menos um item antes de gravá-la como Normal."}));
  EXPECT_TRUE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe"));
  EXPECT_EQ(Valor("SELECT stMov FROM movimentacao WHERE idMovimentacao = 100"), "M");
  // The same open form is used again: the refusal must have left it able to change the state back
  // and save the very same lines.
  Escolher(f->cbSituacao, "[M]");
  hook->clear();
  f->BtnOkClick(f->BtnOk);
  Processar();
  EXPECT_EQ(J(hook->texts()), J(QStringList()));
  EXPECT_EQ(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe"), nullptr);
}

TEST_F(TelaMovimentacao, ARefusedSaveRollsTheCancelledAccountsBack) {
  Movimento(QStringLiteral("stMov"), QStringLiteral("'M'"));
  Sql("INSERT INTO contas (idConta, idCaixa, codTipoPg, codContasCaixa, tipo, tpOrigem, idOrigem, valor, dtVencimento, status, historico) VALUES "
      "(1, 1, 'DI', '1.01', 'C', 'MOV', 100, 10, '2026-03-10', 'A', 'NFe: 1')");
  Sql("COMMIT");
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  // A till and an operator are in place before the state is changed, since cancelling the movement
  // also cancels its accounts.
  IdCaixaAtual = 1;
  IdOperadorLogado = QStringLiteral("1");
  Escolher(f->cbSituacao, "[C]");
  // A name longer than its column: the server refuses the row.
  f->ZQMestre->FieldByName("nomePessoa").SetAsString(QString(60, QLatin1Char('X')));
  f->BtnOk->click();
  Processar();
  ASSERT_TRUE(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe"));
  // Read through the program's own connection, where a change written but not committed would
  // still be visible. "A" here shows that the cancellation of the account was taken back together
  // with the refused movement, and not merely hidden from other connections.
  QSqlQuery q(App());
  ASSERT_TRUE(q.exec("SELECT status FROM contas WHERE idConta = 1") && q.next());
  EXPECT_EQ(q.value(0).toString(), "A");
  area->closeAllSubWindows();
  Processar();
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 1"), "A");
}

// ---------------------------------------------------------------- references

TEST_F(TelaMovimentacao, AKindTwoReferenceTypedAfterAKeyStoresNoKey) {
  Movimento();
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  f->btnNFRefAddClick();
  Processar();
  auto* r = Aberto<TfchNFReferenciada>("TfchNFReferenciada");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->windowTitle(), "NF. Referenciada");
  EXPECT_TRUE(r->gbNFe->isVisible());
  r->dbeRefNFe->setText(ChaveDe("11222333000181", "55", 1, 5));
  // Writes the boxes to the record, so that the key is really in the row when the kind is changed.
  // Otherwise the test would pass without anything having been cleared.
  r->Campos->Gravar();
  Escolher(r->cbTipo, "[2]");
  EXPECT_FALSE(r->gbNFe->isVisible());
  EXPECT_TRUE(r->gbNF->isVisible());
  Escolher(r->cbUF, "[35]");
  r->BtnOkClick(r->BtnOk);
  Processar();
  EXPECT_EQ(Aberto<TfchNFReferenciada>("TfchNFReferenciada"), nullptr);
  // The reference is not committed until the movement is saved, so it is looked up on the
  // program's connection. IFNULL turns a null key into the word NULL, which sets it apart from an
  // empty string.
  QSqlQuery q(App());
  ASSERT_TRUE(q.exec("SELECT tipo, IFNULL(refNFe, 'NULL'), cUF, idMovimentacao FROM notas_referenciadas") && q.next());
  EXPECT_EQ(q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString() + "|" +
                q.value(3).toString(),
            "2|NULL|35|100");
  // Saved with the movement.
  f->BtnOkClick(f->BtnOk);
  Processar();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM notas_referenciadas WHERE idMovimentacao = 100"), "1");
}

// ---------------------------------------------------------------- nature

TEST_F(TelaMovimentacao, TheNatureReTaxesEveryLineByTheCounterpartsState) {
  Movimento();
  Item(1);
  Item(2);
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  f->cbNatopChange();
  // This reads outside the form's unit of work and still finds the untaxed lines, while the query
  // on the program's connection below already sees 5102 with 18 per cent.
  EXPECT_EQ(J(Linhas("SELECT IFNULL(cstICMS, '-') FROM itens ORDER BY idItem")), "- ; -");  // not committed yet
  QSqlQuery q(App());
  auto cfops = [&q] {
    QStringList l;
    q.exec("SELECT codCfop, IFNULL(cstICMS, '-'), IFNULL(pICMS, 0) FROM itens ORDER BY idItem");
    while (q.next()) l << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
    return l;
  };
  EXPECT_EQ(J(cfops()), "5102 00 18 ; 5102 00 18");
  // A counterpart of the same state re-taxes nothing.  (The lines changed
  // behind the screen are read again: a line saved over a row changed since
  // it was read would be refused.)
  q.exec("UPDATE itens SET pICMS = 4");
  f->ZQDetalhe->Refresh();
  f->dbeNome->setText("15");
  f->dbeNomeExit();
  EXPECT_EQ(J(cfops()), "5102 00 4 ; 5102 00 4");
  // Another state's counterpart: 6102, whose two tax rows leave the taxes alone.
  f->dbeNome->setText("16");
  f->dbeNomeExit();
  // A number typed as the name found person 16 directly, so no list was opened.
  EXPECT_EQ(J(listas), J(QStringList()));
  EXPECT_EQ(Campo(f, "idPessoa"), "16");
  EXPECT_EQ(J(cfops()), "6102 00 4 ; 6102 00 4");
  // A foreign counterpart considers only 3 and 7.
  f->ZQMestre->FieldByName("uf").SetAsString("EX");
  f->cbNatopChange();
  EXPECT_EQ(J(cfops()), "7102 00 4 ; 7102 00 4");
}

TEST_F(TelaMovimentacao, ConfirmingTheNatureWritesTheTextAndTheSeriesOfTheKind) {
  // Set before the form is opened: with CRT 1 the additional text begins with the sentence about
  // the Simples Nacional.
  Empresa.CRT = 1;
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 0);
  ASSERT_TRUE(f);
  Escolher(f->cbNatop, "[2]");
  f->cbNatopExit();
  // Carriage returns and line feeds are turned into visible marks so that a failure shows them.
  // The sentence has CR LF inside it, but a lone CR parts it from the nature's own text, in which
  // the marker has become 10/03/2026.
  EXPECT_EQ(Campo(f, "infCpl").replace("\r", "<CR>").replace("\n", "<LF>"), QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\nDOCUMENTO FISCAL NÃO GERA "
                                               "DIREITO A CRÉDITO FISCAL DE ICMS.\rEmitida em 10/03/2026.").replace("\r", "<CR>").replace("\n", "<LF>"));
  EXPECT_EQ(Campo(f, "idAidf"), "1");
  EXPECT_EQ(Campo(f, "especie"), "NFE");
  // An NFC-e numbers from its own series.
  f->ZQMestre->FieldByName("tpNota").SetAsString("NFCe");
  // Entering the box, choosing and leaving it are called in the order in which an operator would
  // cause them; the choice is confirmed on leaving.
  f->cbNatopEnter();
  Escolher(f->cbNatop, "[3]");
  f->cbNatopExit();
  EXPECT_EQ(Campo(f, "idAidf"), "2");
  EXPECT_EQ(Campo(f, "especie"), "NFCE");
  // Every series exhausted.
  Sql("UPDATE aidfs SET ultimoNumero = numFinal");
  f->cbNatopEnter();
  Escolher(f->cbNatop, "[2]");
  f->cbNatopExit();
  EXPECT_EQ(Campo(f, "idAidf"), "0");
  EXPECT_EQ(Campo(f, "especie") + Campo(f, "serie") + Campo(f, "aidf"), "");
}

// ---------------------------------------------------------------- instalments

TEST_F(TelaMovimentacao, TheInstalmentsAddUpToTheTotal) {
  Movimento(QStringLiteral("numNF"), QStringLiteral("7"));
  Item(1, "subTotal|100");
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  // The instalments divide the total of the movement row, which is still without a value here. It
  // has to be calculated from the lines first.
  f->AtualizarTotais();
  // Neither a down payment nor instalments.
  Escolher(f->cbEntrada, "NÃO");
  hook->clear();
  f->btnGerarPercelasClick();
  EXPECT_EQ(Primeira(), "Deve existir pelo menos a entrada ou uma parcela.");
  Escolher(f->cbEntrada, "SIM");
  f->spQtdeParcelas->setValue(2);
  Escolher(f->cbCaixa, "[1]");
  Escolher(f->cbTipoPg, "[DI]");
  Escolher(f->cbContaCaixa, "[1.01]");
  hook->clear();
  hook->Answer(IDYES);
  f->btnGerarPercelasClick();
  EXPECT_EQ(J(hook->texts()), J(QStringList{"Deseja gerar o parcelamento dessa movimentação?"}));
  QSqlQuery q(App());
  auto contas = [&q] {
    QStringList l;
    // CONCAT makes the server return the amount as text with its two decimals. The second sort
    // column is needed later, when two accounts carry the number 1.
    q.exec("SELECT parcela, qtdeParcelas, CONCAT(valor), dtVencimento, tipo, historico FROM contas ORDER BY parcela, historico");
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < 6; ++i) c << q.value(i).toString();
      l << c.join("|");
    }
    return l;
  };
  // A down payment and two instalments make three accounts. 100 / 3 gives 33.33, and the last one
  // takes the cent left over: 33.33 + 33.33 + 33.34 = 100. The down payment has number 0 and is
  // not counted in qtdeParcelas.
  EXPECT_EQ(J(contas()), J(QStringList{"0|2|33.33|2026-03-10|C|NFe: 7", "1|2|33.33|2026-04-10|C|NFe: 7",
                                   "2|2|33.34|2026-05-10|C|NFe: 7"}));
  EXPECT_EQ(f->zqContas->RecordCount(), 3);
  // Regenerating keeps the remainder accounts.
  q.exec("UPDATE contas SET historico = 'RST:1 NFe: 7' WHERE parcela = 1");
  f->spQtdeParcelas->setValue(1);
  hook->Answer(IDYES);
  f->btnGerarPercelasClick();
  // The accounts of the first run are replaced, but the one marked as a remainder stays. Its 33.33
  // is not taken off the new ones, which share the full 100 as 50 and 50.
  EXPECT_EQ(J(contas()), J(QStringList{"0|1|50.00|2026-03-10|C|NFe: 7", "1|1|50.00|2026-04-10|C|NFe: 7",
                                   "1|2|33.33|2026-04-10|C|RST:1 NFe: 7"}));
  // Closing without saving keeps none of them.
  area->closeAllSubWindows();
  Processar();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas"), "0");
}

TEST_F(TelaMovimentacao, InstalmentsFallOnTheIntervalByMonthsAndDays) {
  TfmdMovimentacaoNFe::Relogio() = [] { return QDateTime(QDate(2026, 1, 31), QTime(9, 0)); };
  Movimento(QStringLiteral("dtEmissao, dtMovimentacao"), QStringLiteral("'2026-01-31'; '2026-01-31'"));
  Item(1, "subTotal|100");
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  f->AtualizarTotais();
  Escolher(f->cbEntrada, "NÃO");
  f->spQtdeParcelas->setValue(2);
  f->spIntervalo->setValue(45);
  Escolher(f->cbCaixa, "[1]");
  Escolher(f->cbTipoPg, "[DI]");
  Escolher(f->cbContaCaixa, "[1.01]");
  hook->Answer(IDYES);
  f->btnGerarPercelasClick();
  QSqlQuery q(App());
  QStringList datas;
  q.exec("SELECT dtVencimento FROM contas ORDER BY parcela");
  while (q.next()) datas << q.value(0).toString();
  // An interval of 45 is taken as one month and 15 days: 31 January goes to 28 February, the end
  // of the shorter month, and then to 15 March. The second, at 90, falls on 30 April. Counting
  // plain days would give 17 March and 1 May.
  EXPECT_EQ(J(datas), J(QStringList{"2026-03-15", "2026-04-30"}));
}

TEST_F(TelaMovimentacao, AMillionIsRefusedBeforeTheQuestion) {
  Movimento();
  Item(1, "qtde, subTotal|1, 1000000");
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  f->AtualizarTotais();
  EXPECT_EQ(f->ZQMestre->FieldByName("totalLiquido").AsCurrency(), Currency(1000000))
      << Campo(f, "totalBruto").toStdString() << " " << J(Linhas("SELECT subTotal FROM itens"));
  // With a down payment chosen, the refusal for having neither entry nor instalment is ruled out.
  // What remains is the limit, and the single message shows that the question about generating was
  // not reached.
  Escolher(f->cbEntrada, "SIM");
  hook->clear();
  f->btnGerarPercelasClick();
  EXPECT_EQ(J(hook->texts()), J(QStringList{"Valor da Nota não pode Ultrapassar os R$999999,99"}));
}

// ---------------------------------------------------------------- lookups

TEST_F(TelaMovimentacao, TheLookupsCopyTheChosenRow) {
  Movimento(QStringLiteral("idPessoa, nomePessoa, uf"), QStringLiteral("NULL; NULL; NULL"));
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  // A name that is not a number stays as typed.
  f->dbeNome->setText("FULANO");
  f->dbeNomeExit();
  EXPECT_EQ(J(listas), J(QStringList()));
  // 15 typed: person 15 without the list; its RG/IE is not valid in SP.
  f->dbeNome->setText("15");
  f->dbeNomeExit();
  EXPECT_EQ(J(listas), J(QStringList()));
  EXPECT_EQ(Campo(f, "idPessoa") + "|" + Campo(f, "nomePessoa") + "|" + Campo(f, "rgIe") + "|" + Campo(f, "uf"),
            "15|FORNECEDOR SP||SP");
  // The carrier: its address is street, district and number.
  f->dbeTransportador->setText("17");
  f->dbeTransportadorExit();
  // The carrier's address goes into one field as street, district and number, parted by blanks.
  EXPECT_EQ(Campo(f, "enderecoTransp"), "RUA C VILA 30");
  EXPECT_EQ(Campo(f, "placaVeicTransp"), "ABC1234");
  // An NFVC series.
  escolher = 3;
  f->btnAIDFClick();
  EXPECT_EQ(J(listas), J(QStringList{"Lista auxiliar de AIDFs"}));
  EXPECT_EQ(Campo(f, "tpNota"), "NVC");
  EXPECT_EQ(Campo(f, "idAidf") + "|" + Campo(f, "especie") + "|" + Campo(f, "aidf"), "3|NFVC|AIDF-1");
  // Chosen again, each series sets its own kind of note: NFC-e, then NF-e.
  for (const auto& [linha, tpNota] : {std::pair{2, "NFCe"}, std::pair{1, "NFe"}}) {
    escolher = linha;
    f->btnAIDFClick();
    EXPECT_EQ(Campo(f, "tpNota"), tpNota);
    EXPECT_EQ(Campo(f, "idAidf"), QString::number(linha));
  }
}

TEST_F(TelaMovimentacao, TheKeyOfAnotherIssuersNoteFillsTheNumbering) {
  // The counterpart and the numbering are left null, so whatever the fields hold afterwards was
  // filled in from the key.
  Movimento(QStringLiteral("modoMov, idNatOp, docProprio, idPessoa, nomePessoa, cpfCnpj, especie, aidf, serie"),
            QStringLiteral("'E'; 1; 'N'; NULL; NULL; NULL; NULL; NULL; NULL"));
  TfmdMovimentacaoNFe* f = AbrirMovimento("E", 100);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->cbDocProprio->currentIndex(), 1);
  f->ZQMestre->FieldByName("chaveNFe").SetAsString(ChaveDe("11222333000181", "55", 2, 1234));
  f->dbeChaveNFeExit();
  // The series keeps the zeros it has in the key, 002, while the number loses them, 1234. The
  // series record is the company's own NFE row, number 1, although that row has another series.
  EXPECT_EQ(Campo(f, "cpfCnpj") + "|" + Campo(f, "especie") + "|" + Campo(f, "aidf") + "|" + Campo(f, "serie") + "|" +
                Campo(f, "numNF") + "|" + Campo(f, "idAidf"),
            "11222333000181|NFE|NFE|002|1234|1");
  // The supplier list was opened and, with escolher unset, cancelled. The CNPJ taken from the key
  // stays in the movement all the same.
  EXPECT_EQ(J(listas), J(QStringList{"Lista auxiliar de Fornecedores"}));
  // An NFC-e key with no NFC-e series.
  Sql("DELETE FROM aidfs WHERE especie = 'NFCE'");
  hook->clear();
  f->ZQMestre->FieldByName("chaveNFe").SetAsString(ChaveDe("11222333000181", "65", 1, 9));
  f->dbeChaveNFeExit();
  EXPECT_EQ(Primeira(), "AIDF NFCe não cadastrada.");
  // The refused key leaves the number of the earlier one in place: 9 was not taken over.
  EXPECT_EQ(Campo(f, "numNF"), "1234");
}

// ---------------------------------------------------------------- the road

TEST_F(TelaMovimentacao, AMovementTypedHereIsSavedAndReadBackWhole) {
  Movimento(QStringLiteral("numNF"), QStringLiteral("11"));
  Item(1, "qtde, subTotal, valFrete|2, 60, 5");
  Item(2, "qtde, subTotal|1, 40");
  TfmdMovimentacaoNFe* f = AbrirMovimento("S", 100);
  ASSERT_TRUE(f);
  f->cbNatopChange();
  f->mmoInfAdFisco->setPlainText("OBSERVACAO");
  Processar();
  hook->clear();
  // The log is removed first, so that anything found in it after the save comes from this save.
  QFile::remove(ArquivoDeLogErro());
  f->BtnOkClick(f->BtnOk);
  Processar();
  EXPECT_EQ(J(hook->texts()), J(QStringList()));
  EXPECT_EQ(Aberto<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe"), nullptr);
  // A save that went through leaves nothing in the error log.
  if (QFile log(ArquivoDeLogErro()); log.open(QIODevice::ReadOnly))
    EXPECT_FALSE(log.readAll().contains("SAVEPOINT")) << "the save logged a failure of its savepoint";
  // A second connection sees only what was committed, so reading the movement back through it
  // proves that the save completed its unit of work.
  QSqlDatabase outra = connection();
  TMovimentacaoBlo blo(outra);
  TMovimentacao& m = blo.Select(100);
  // 60 and 40 from the two lines and 5 of freight from the first make 105.
  EXPECT_EQ(m.TotalLiquido, Currency(105));
  EXPECT_EQ(m.ValFrete, Currency(5));
  EXPECT_EQ(m.InfAdFisco, "OBSERVACAO");
  EXPECT_EQ(m.StMov, "M");
  ASSERT_EQ(m.Itens.Count(), 2);
  EXPECT_EQ(m.Itens.GetObject(0)->CodCfop, "5102");
}

}  // namespace
