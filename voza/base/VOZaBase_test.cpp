/*
 * Checks the typed text value, the named list, the object list and the component log against
 * literal results. Within a test the same object is often reused, so the order of the steps
 * matters: a later check builds on the text, items or flags left by the earlier ones. File checks
 * run in a temporary folder that is removed with its QTemporaryDir object. Ownership is observed
 * from outside, through a counter of living objects and through a pointer that Qt resets.
 */
#include "voza/base/VOZaBase.h"

#include "testsupport/Golden.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The marker keeps a missing file distinct from an empty one when contents are compared.
QByteArray LerArquivo(const QString& nome) {
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// A failed ASSERT_TRUE leaves only this helper, not the calling test. The file is closed on
// return, so the data is complete before it is loaded.
void GravarArquivoTeste(const QString& nome, const QByteArray& dados) {
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

TEST(DIVOvUroravurur, AsFloatComDecimaisImplicitos) {
  DIVOvUroravurur v;
  EXPECT_EQ(2, v.FloatDecimalDigits());
  // The double nearest 1.005 lies slightly below it, so the scaled value stays under 100.5 and
  // gives "100". 0.004 rounds to zero yet is padded to "000", while an exact 0 stores an empty
  // text.
  const struct {
    double valor;
    const char* texto;
  } escritas[] = {
      {12.5, "1250"}, {0.05, "005"}, {0, ""}, {-0.05, "-005"}, {-12.5, "-1250"}, {1.005, "100"}, {0.004, "000"},
  };
  for (const auto& c : escritas) {
    v.SetAsFloat(c.valor);
    EXPECT_EQ(QString::fromLatin1(c.texto), v.AsString()) << c.valor;
  }
  // A negative value reads back as itself.
  for (double valor : {-0.05, -12.5, -1234.56}) {
    v.SetAsFloat(valor);
    EXPECT_DOUBLE_EQ(valor, v.AsFloat()) << v.AsString().toStdString();
  }

  // Separators carry no weight in reading: "12.5" becomes 125, and two implied decimals make it
  // 1.25.
  const struct {
    const char* texto;
    double valor;
  } leituras[] = {{"1.234,56", 1234.56}, {"12.5", 1.25}, {"abc", 0}, {" 1250 ", 12.5}, {"", 0}};
  for (const auto& c : leituras) {
    v.SetAsString(QString::fromLatin1(c.texto));
    EXPECT_DOUBLE_EQ(c.valor, v.AsFloat()) << c.texto;
  }

  // The sign of the digit count is dropped, so 1.5 is then scaled by 1000.
  v.SetFloatDecimalDigits(-3);
  EXPECT_EQ(3, v.FloatDecimalDigits());
  v.SetAsFloat(1.5);
  EXPECT_EQ("1500", v.AsString());
}

TEST(DIVOvUroravurur, AsInteger) {
  DIVOvUroravurur v;
  v.SetAsInteger(0);
  EXPECT_EQ("", v.AsString());
  v.SetAsInteger(-7);
  EXPECT_EQ("-7", v.AsString());
  v.SetAsString(QStringLiteral(" 42 "));
  EXPECT_EQ(42, v.AsInteger());
  v.SetAsString(QStringLiteral("4x"));
  EXPECT_EQ(0, v.AsInteger());
}

TEST(DIVOvUroravurur, DatasEHorasCompactas) {
  DIVOvUroravurur v;
  const QDateTime dia(QDate(2019, 9, 24), QTime(0, 0));

  v.SetAsString(QStringLiteral("24/09/2019"));
  EXPECT_EQ(dia, v.AsDate());
  // In turn: 31 February, a date without its year, and two texts with no digits at all.
  for (const char* ruim : {"31022019", "2409", "", "abc"}) {
    v.SetAsString(QString::fromLatin1(ruim));
    EXPECT_FALSE(v.AsDate().isValid()) << ruim;
  }
  v.SetAsDate(QDateTime(QDate(2019, 9, 24), QTime(13, 45)));
  EXPECT_EQ("24092019", v.AsString());
  v.SetAsDate(QDateTime());
  EXPECT_EQ("", v.AsString());

  v.SetAsString(QStringLiteral("13:45:07"));
  EXPECT_EQ(QTime(13, 45, 7), v.AsTime().time());
  // Seconds are not optional for AsTime, unlike AsTimeStamp below, which fills missing time fields
  // with 0.
  v.SetAsString(QStringLiteral("1345"));
  EXPECT_FALSE(v.AsTime().isValid());
  v.SetAsTime(QDateTime(QDate(2019, 9, 24), QTime(8, 5, 9)));
  EXPECT_EQ("080509", v.AsString());

  v.SetAsString(QStringLiteral("2409134500"));
  EXPECT_EQ(QDateTime(QDate(QDate::currentDate().year(), 9, 24), QTime(13, 45)), v.AsTimeStamp());
  v.SetAsString(QStringLiteral("2409"));
  EXPECT_EQ(QDateTime(QDate(QDate::currentDate().year(), 9, 24), QTime(0, 0)), v.AsTimeStamp());
  v.SetAsTimeStamp(QDateTime(QDate(2019, 9, 24), QTime(13, 45, 1)));
  EXPECT_EQ("2409134501", v.AsString());

  v.SetAsString(QStringLiteral("2019-09-24 13:45:00"));
  EXPECT_EQ(QDateTime(QDate(2019, 9, 24), QTime(13, 45)), v.AsTimeStampSQL());
  // Year 2019 and month 09 are there, but the day is missing, and only the time fields may be left
  // out.
  v.SetAsString(QStringLiteral("201909"));
  EXPECT_FALSE(v.AsTimeStampSQL().isValid());
  v.SetAsTimeStampSQL(QDateTime(QDate(2019, 9, 24), QTime(13, 45, 1)));
  EXPECT_EQ("20190924134501", v.AsString());
}

TEST(TVOZaInformacoes, CamposPorNomeSemCaixa) {
  TVOZaInformacoes info;
  info.AddField(QStringLiteral("Valor"), QStringLiteral("1"));
  // The second call finds the first item, so the count stays 1 and the name keeps its first
  // spelling.
  info.AddField(QStringLiteral("VALOR"), QStringLiteral("2"));
  ASSERT_EQ(1, info.Count());
  EXPECT_EQ("Valor", info.Items(0)->Nome());
  EXPECT_EQ("2", info[QStringLiteral("valor")].AsString());
  EXPECT_TRUE(info.FieldExists(QStringLiteral("vAlOr")));
  EXPECT_EQ(nullptr, info.FindFieldByName(QStringLiteral("Outro")));
  try {
    info.FieldByName(QStringLiteral("Outro"));
    FAIL() << "sem exceção";
  } catch (const EVOZaException& e) {
    EXPECT_EQ(QString::fromUtf8("Campo \"Outro\" não encontrado."), e.Message());
  }
}

TEST(TVOZaInformacoes, GravarECarregarArquivo) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("info.txt"));
  TVOZaInformacoes info;
  info.AddField(QStringLiteral("A"), QString());  // an empty value writes no line
  info.AddField(QString::fromUtf8("Descrição"), QString::fromUtf8("Café"));
  info.AddField(QStringLiteral("Valor"), QStringLiteral("1"));
  info.AddField(QStringLiteral("Total"), QStringLiteral("9"));
  // Add does no name search, which is how a list comes to hold two items of one name; AddField
  // would have changed the first.
  DIVOvUroravurur* repetido = info.Add();  // same name as an earlier item: replaces its line
  repetido->SetNome(QStringLiteral("VALOR"));
  repetido->SetAsString(QStringLiteral("2"));
  DIVOvUroravurur* vazio = info.Add();  // same name, empty value: removes the line
  vazio->SetNome(QStringLiteral("total"));
  info.SaveToFile(arquivo);
  EXPECT_GOLDEN(QStringLiteral("base_informacoes.txt"), LerArquivo(arquivo));

  TVOZaInformacoes lido;
  // An item present before loading shows that LoadFromFile replaces the contents instead of
  // merging.
  lido.AddField(QStringLiteral("Antigo"), QStringLiteral("x"));
  lido.LoadFromFile(arquivo);
  // Two lines remain: A never had one, Total lost its own, and VALOR took over the line of Valor.
  ASSERT_EQ(2, lido.Count());
  EXPECT_EQ(QString::fromUtf8("Café"), lido[QString::fromUtf8("descrição")].AsString());
  EXPECT_EQ("2", lido[QStringLiteral("Valor")].AsString());
  EXPECT_FALSE(lido.FieldExists(QStringLiteral("Antigo")));

  // LF lines, a value holding "=", a line without "=".
  GravarArquivoTeste(arquivo, "X=a=b\nsolto\nY=1");
  // X is cut at its first "=", "solto" turns into a nameless empty item, and the last line is read
  // although no line break ends it.
  lido.LoadFromFile(arquivo);
  ASSERT_EQ(3, lido.Count());
  EXPECT_EQ("a=b", lido[QStringLiteral("x")].AsString());
  EXPECT_EQ("", lido.Items(1)->Nome());
  EXPECT_EQ("", lido.Items(1)->AsString());
  EXPECT_EQ(1, lido[QStringLiteral("Y")].AsInteger());

  EXPECT_THROW(lido.LoadFromFile(pasta.filePath(QStringLiteral("nao-existe.txt"))), EVOZaException);
}

// Adds itself to the counter when built and takes itself off when destroyed, so the count tells
// which objects a list has deleted. The counter must outlive the object.
struct Contado {
  explicit Contado(int v, int* vivos = nullptr) : valor(v), vivos(vivos) {
    if (vivos) ++*vivos;
  }
  ~Contado() {
    if (vivos) --*vivos;
  }
  int valor;
  int* vivos;
};

// FindObject compares the answer with exactly -1 and 1 and takes anything else as a match, so a
// plain difference such as 10 - 25 = -15 would report a false hit.
int Comparar(const Contado* a, const Contado* b) { return a->valor < b->valor ? -1 : (a->valor > b->valor ? 1 : 0); }

TEST(TVOZaObjectList, BuscaBinariaSoEmListaOrdenada) {
  TVOZaObjectList<Contado> lista;
  const Contado chave(25);
  // Even an empty list raises until Sort has been called once.
  EXPECT_THROW(lista.FindObject(&chave, Comparar), EVOZaException);
  lista.Sort(Comparar);
  EXPECT_EQ(-1, lista.FindObject(&chave, Comparar));
  EXPECT_EQ(0, lista.FindObject(&chave, Comparar, true));

  // Each Add clears the sorted flag, so the search below raises again despite the earlier Sort.
  for (int v : {40, 10, 30, 20}) lista.Add(std::make_unique<Contado>(v));
  try {
    lista.FindObject(&chave, Comparar);
    FAIL() << "sem exceção";
  } catch (const EVOZaException& e) {
    EXPECT_EQ(QString::fromUtf8("Lista de Objetos não foi ordanada por chamada ao método \"Sort\""), e.Message());
  }
  lista.Sort(Comparar);
  EXPECT_TRUE(lista.IsSorted());
  const Contado trinta(30), cinquenta(50), cinco(5);
  EXPECT_EQ(2, lista.FindObject(&trinta, Comparar));
  EXPECT_EQ(-1, lista.FindObject(&chave, Comparar));
  // Over 10, 20, 30, 40 the search for 25 tests 20 and moves low to 2, then tests 30 and moves
  // high to 1; low, 2, is the insertion index.
  EXPECT_EQ(2, lista.FindObject(&chave, Comparar, true));
  EXPECT_EQ(4, lista.FindObject(&cinquenta, Comparar, true));  // past every element: Count
  EXPECT_EQ(0, lista.FindObject(&cinco, Comparar, true));
  // The flag falls on every insertion, even here, where 1 in front of 10 leaves the order intact.
  lista.Insert(0, new Contado(1));
  EXPECT_FALSE(lista.IsSorted());
}

TEST(TVOZaObjectList, PosseDosObjetos) {
  int vivos = 0;
  Contado solto(1, &vivos);
  {
    TVOZaObjectList<Contado> dona(true);
    dona.Add(new Contado(2, &vivos));
    dona.Add(new Contado(3, &vivos));
    dona.Delete(0);
    // Three objects were alive, solto among them; the owning list deleted one.
    EXPECT_EQ(2, vivos);
    TVOZaObjectList<Contado> alheia(false);
    alheia.Add(&solto);
    alheia.Delete(0);
    // Added again so that the list's destructor meets it too: solto lives on the stack and must
    // not be deleted by a list.
    alheia.Add(&solto);
  }
  EXPECT_EQ(1, vivos);  // only the one that the owning list never held
}

// Gives the tests a public way into the protected RegistrarLog, with the event and the file name
// as plain fields.
class ComponenteTeste : public TVOZaComponent {
 public:
  using TVOZaComponent::TVOZaComponent;
  TVOZaGravarLog OnGravarLog;
  QString ArqLog;
  void Log(const QString& linha) { RegistrarLog(OnGravarLog, ArqLog, linha); }
};

TEST(TVOZaComponent, LogPeloEventoOuNoArquivo) {
  QTemporaryDir pasta;
  auto dono = std::make_unique<QObject>();
  // QPointer becomes null when its object is destroyed, so the final check can ask about the
  // component without touching freed memory.
  QPointer<ComponenteTeste> c = new ComponenteTeste(dono.get());
  c->ArqLog = pasta.filePath(QStringLiteral("voza.log"));
  QStringList vistas;
  bool tratar = true;
  // tratar is captured by reference, so changing it later switches the same handler between
  // keeping the line and passing it on to the file.
  c->OnGravarLog = [&](const QString& linha, bool& tratado) {
    EXPECT_FALSE(tratado);
    vistas << linha;
    tratado = tratar;
  };
  c->Log(QStringLiteral("tratada"));
  EXPECT_FALSE(QFile::exists(c->ArqLog));
  tratar = false;
  // The literal is split because a hex escape takes every hex digit after it, and the "A" would
  // become part of the code.
  c->Log(QString::fromUtf8("\x02" "Ação\x03"));
  c->Log(QStringLiteral("fim"));
  EXPECT_EQ(QStringList({QStringLiteral("tratada"), QString::fromUtf8("\x02" "Ação\x03"), QStringLiteral("fim")}),
            vistas);
  // Control characters by name, other bytes outside 32..126 by code.
  EXPECT_BYTES_EQ(QByteArray("[STX]A[231][227]o[ETX]\r\nfim\r\n"), LerArquivo(c->ArqLog));

  // An empty std::function skips the event, and the line goes straight to the file.
  c->OnGravarLog = nullptr;
  c->Log(QStringLiteral("sem evento"));
  EXPECT_TRUE(LerArquivo(c->ArqLog).endsWith("sem evento\r\n"));
  c->ArqLog.clear();
  c->Log(QStringLiteral("sem arquivo"));  // nothing written, nothing raised

  EXPECT_EQ(VOZaAbout, c->AboutVOZa());
  dono.reset();
  EXPECT_TRUE(c.isNull());  // released with its owner
}

}  // namespace
