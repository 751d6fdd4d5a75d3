#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>

namespace sw {

// The image-button kit: a button drawn from four pictures (normal, hover, pressed,
// disabled), sharp on scaled screens (SkinImage). In check-box mode a click toggles the check state
// and a checked button shows its pressed picture; in link mode a click opens the button's address
// through the shell. Pictures that fail to load are simply not drawn; a missing disabled picture
// falls back to the normal one. Tab reaches the button (a dotted frame shows it), Space and Enter
// press it.
class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Mode { Push, CheckBox, Link };

    explicit ImageButton(QWidget* parent = nullptr);

    // Full paths of the pictures. Returns false when the normal picture did not load.
    bool setImages(const QString& normal, const QString& hover, const QString& pressed,
        const QString& disabled = {});
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setAddress(const QString& address) { m_address = address; }
    QString address() const { return m_address; }
    // Colour filled behind the pictures (their transparent parts show it).
    void setBackgroundColor(const QColor& color);
    void setTextColor(const QColor& color);
    // Resizes the button to its normal picture.
    void sizeToImage();

    QSize sizeHint() const override;
    // The picture the button shows in its current state (for painting and tests).
    const QImage& currentImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void onClicked();

    QImage m_normal, m_hover, m_pressed, m_disabled;
    Mode m_mode = Mode::Push;
    QString m_address;
    QColor m_background;
    QColor m_textColor = QColor(4, 4, 4);
    bool m_hovered = false;
};

} // namespace sw
