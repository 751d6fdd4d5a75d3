// Writes examples/statement.pdf, the sample that `./run.sh convert examples/statement.pdf`
// converts: a one-page bank account statement with a title across the table, an account
// block, a table of dated transactions (amounts with thousand separators, a currency
// column, balances with a currency sign, shares in per cent) and a total row.
//
//     sw_make_statement OUTPUT.pdf
//
// The output is the same byte for byte on every run, so the committed file can be checked
// against this program.

#include "tests/support/PdfBuilder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using sw::test::PdfBuilder;

// Advance widths of the standard Helvetica faces (thousandths of an em) for the characters
// right-aligned text uses here; enough to line numbers up on their right edges.
int helveticaWidth(char c)
{
    switch (c) {
    case ',':
    case '.':
    case ' ':
        return 278;
    case '%':
        return 889;
    case '-':
        return 333;
    default:
        return 556; // digits and '$'
    }
}

double textWidth(const std::string& text, double size)
{
    int units = 0;
    for (char c : text) {
        units += helveticaWidth(c);
    }
    return units * size / 1000.0;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Cents as 1,234.56.
std::string grouped(long cents)
{
    std::string whole = std::to_string(cents / 100);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) {
        whole.insert(static_cast<std::size_t>(i), ",");
    }
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, "%02ld", cents % 100);
    return whole + "." + fraction;
}

class Page {
public:
    void text(const std::string& font, double size, double x, double y, const std::string& s)
    {
        content += "BT /" + font + " " + number(size) + " Tf " + number(x) + " " + number(y)
            + " Td " + PdfBuilder::literal(s) + " Tj ET\n";
    }
    // Text whose right edge is at right (the regular face only).
    void right(double size, double right, double y, const std::string& s)
    {
        text("F1", size, right - textWidth(s, size), y, s);
    }
    void raw(const std::string& operators) { content += operators + "\n"; }

    std::string content;
};

struct Entry {
    const char* date;
    const char* description;
    long withdrawal; // cents
    long deposit;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.pdf\n", argv[0]);
        return 2;
    }

    PdfBuilder pdf;
    pdf.addStandardFont("F1", "Helvetica");
    pdf.addStandardFont("F2", "Helvetica-Bold");

    Page page;
    // Letterhead and title.
    page.text("F2", 12, 40, 750, "NORTHWIND SAVINGS BANK");
    page.text("F1", 8, 40, 738, "400 Harbor Street, Springfield");
    page.text("F1", 8, 40, 728, "www.northwind-savings.example");
    page.text("F2", 18, 150, 690, "Account Statement - March 2026");

    // Account block: labels and values.
    const char* const labels[][2] = {
        {"Account holder:", "Jane Q. Sample"},
        {"Account number:", "0123-456789"},
        {"Statement period:", "03/01/2026 to 03/31/2026"},
    };
    double y = 655;
    for (const auto& line : labels) {
        page.text("F2", 9.5, 40, y, line[0]);
        page.text("F1", 9.5, 140, y, line[1]);
        y -= 15;
    }
    page.text("F2", 9.5, 380, 655, "Interest rate:");
    page.right(9.5, 572, 655, "2.50%");
    page.text("F2", 9.5, 380, 640, "Annual yield:");
    page.right(9.5, 572, 640, "2.53%");

    // The table: Date, Description, Currency, Withdrawals, Deposits, Balance, Share.
    const double dateX = 40, descriptionX = 100, currencyX = 262;
    const double withdrawalRight = 385, depositRight = 452, balanceRight = 520, shareRight = 572;
    const double headerY = 585;
    page.raw("0.86 0.90 0.95 rg 36 " + number(headerY - 5) + " 540 18 re f 0 g");
    page.text("F2", 9.5, dateX, headerY, "Date");
    page.text("F2", 9.5, descriptionX, headerY, "Description");
    page.text("F2", 9.5, currencyX, headerY, "Currency");
    // Right-aligned over their numbers (widths of the bold face at 9.5 points).
    page.text("F2", 9.5, withdrawalRight - 55.96, headerY, "Withdrawals");
    page.text("F2", 9.5, depositRight - 40.12, headerY, "Deposits");
    page.text("F2", 9.5, balanceRight - 36.43, headerY, "Balance");
    page.text("F2", 9.5, shareRight - 26.40, headerY, "Share");

    const std::vector<Entry> entries = {
        {"03/02/2026", "Salary - Contoso Ltd", 0, 520000},
        {"03/03/2026", "Harbor Properties rent", 185000, 0},
        {"03/05/2026", "Grocery Market", 21247, 0},
        {"03/08/2026", "City Power & Light", 14390, 0},
        {"03/10/2026", "Transfer from savings", 0, 100000},
        {"03/12/2026", "Northwind Card payment", 231685, 0},
        {"03/15/2026", "Pharmacy", 3820, 0},
        {"03/18/2026", "Interest paid", 0, 1765},
        {"03/21/2026", "Restaurant \"Blue Fig\"", 8640, 0},
        {"03/24/2026", "Online store, order 5521", 12999, 0},
        {"03/28/2026", "Insurance premium", 40275, 0},
        {"03/31/2026", "Monthly account fee", 1200, 0},
    };
    long withdrawals = 0;
    long deposits = 0;
    for (const Entry& e : entries) {
        withdrawals += e.withdrawal;
        deposits += e.deposit;
    }

    long balance = 845020;
    y = headerY - 20;
    page.text("F1", 9.5, dateX, y, "03/01/2026");
    page.text("F1", 9.5, descriptionX, y, "Opening balance");
    page.text("F1", 9.5, currencyX, y, "USD");
    page.right(9.5, balanceRight, y, "$" + grouped(balance));
    for (const Entry& e : entries) {
        y -= 16;
        balance += e.deposit - e.withdrawal;
        page.text("F1", 9.5, dateX, y, e.date);
        page.text("F1", 9.5, descriptionX, y, e.description);
        page.text("F1", 9.5, currencyX, y, "USD");
        if (e.withdrawal > 0) {
            page.right(9.5, withdrawalRight, y, grouped(e.withdrawal));
            char share[16];
            std::snprintf(share, sizeof share, "%.1f%%", 100.0 * e.withdrawal / withdrawals);
            page.right(9.5, shareRight, y, share);
        }
        if (e.deposit > 0) {
            page.right(9.5, depositRight, y, grouped(e.deposit));
        }
        page.right(9.5, balanceRight, y, "$" + grouped(balance));
    }
    y -= 8;
    page.raw("0.5 G 0.75 w 36 " + number(y + 2) + " m 576 " + number(y + 2) + " l S");
    y -= 12;
    page.text("F2", 9.5, dateX, y, "Total");
    page.text("F1", 9.5, currencyX, y, "USD");
    page.right(9.5, withdrawalRight, y, grouped(withdrawals));
    page.right(9.5, depositRight, y, grouped(deposits));
    page.right(9.5, balanceRight, y, "$" + grouped(balance));
    page.right(9.5, shareRight, y, "100.0%");

    page.text("F1", 8, 40, 90,
        "Questions about this statement? Call 555-0100, Monday to Friday, 8 am to 6 pm.");
    page.text("F1", 8, 520, 60, "Page 1 of 1");

    pdf.addPage(page.content);
    if (!pdf.writeTo(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
