# The rules of the constants product.
